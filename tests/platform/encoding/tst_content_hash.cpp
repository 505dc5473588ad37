// SPDX-License-Identifier: GPL-3.0-or-later
// A hash of a text or of bytes taken a piece at a time.
#include "platform/encoding/ContentHash.h"

#include "support/QtTestMain.h"

#include <QSet>
#include <QTest>

using namespace platform;

class ContentHashTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A text hashed in pieces, cut anywhere once or twice, gives the hash of the whole.
    void aHashInPiecesShouldBeTheHashOfTheWhole()
    {
        const QString text = QStringLiteral("A text of some length, \u00E9\u2029 with a pair \U0001F600 and more words after it.").repeated(2);
        const std::uint64_t whole = ContentHash::of(text);
        for (qsizetype first = 0; first <= text.size(); ++first) {
            for (qsizetype second = first; second <= text.size(); second += 3) {
                ContentHash hash;
                hash.add(QStringView(text).first(first));
                hash.add(QStringView(text).sliced(first, second - first));
                hash.add(QStringView(text).sliced(second));
                QCOMPARE(hash.value(), whole);
            }
        }
    }

    // One character changed, added or taken away anywhere changes the hash.
    void aChangedTextShouldHashOtherwise()
    {
        const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789.");
        QSet<std::uint64_t> seen { ContentHash::of(text), ContentHash::of(QString()) };
        QSet<QString> texts { text, QString() };
        for (qsizetype at = 0; at < text.size(); ++at) {
            QString changed = text;
            changed[at] = QChar(changed.at(at).unicode() ^ 1);
            QString shorter = text;
            shorter.remove(at, 1);
            for (const QString& other : { changed, shorter, QString(text).insert(at, QLatin1Char(' ')) }) {
                // Some changes make the same text (a space added on either side of a space).
                if (texts.contains(other))
                    continue;
                texts.insert(other);
                const std::uint64_t hash = ContentHash::of(other);
                QVERIFY2(!seen.contains(hash), qPrintable(other));
                seen.insert(hash);
            }
        }
    }

    // Bytes hashed in pieces give the hash of the whole, which is not that of other bytes.
    void bytesInPiecesShouldHashAsTheWhole()
    {
        QByteArray bytes;
        for (int i = 0; i < 300; ++i)
            bytes += char(i * 37);
        const std::uint64_t whole = ContentHash::of(bytes);
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            ContentHash hash;
            hash.add(QByteArrayView(bytes).first(cut));
            hash.add(QByteArrayView(bytes).sliced(cut));
            QCOMPARE(hash.value(), whole);
            if (cut < bytes.size())
                QVERIFY(ContentHash::of(QByteArrayView(bytes).first(cut)) != whole);
        }
    }
};

ORVEL_TEST_MAIN(ContentHashTest)
#include "tst_content_hash.moc"
