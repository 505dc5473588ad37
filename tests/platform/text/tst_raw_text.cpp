// SPDX-License-Identifier: GPL-3.0-or-later
// A document's raw text taken a range at a time, and a hash of a text taken a piece at a time.
#include "platform/text/RawText.h"
#include "platform/text/TextHash.h"

#include "support/QtTestMain.h"

#include <QImage>
#include <QSet>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

using namespace platform;

namespace {

// A document of several paragraphs whose characters lie in many pieces of different formats,
// with the characters the document uses for its own ends (a paragraph break, a line separator,
// an image's stand-in) and those its plain text changes (a no-break space).
void fill(QTextDocument& document)
{
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("plain\tcaf\u00E9 "));
    cursor.insertText(QStringLiteral("bold\u00A0nbsp"), bold);
    cursor.insertText(QStringLiteral(" tail\u2028next"), italic);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second \U0001F600 line"));
    QTextImageFormat image;
    image.setName(QStringLiteral("picture"));
    cursor.insertImage(image);
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("after an empty one"), bold);
    // A change in the middle splits the pieces again, out of the order they were written in.
    cursor.setPosition(3);
    cursor.insertText(QStringLiteral("INSERTED"), italic);
}

} // namespace

class RawTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every range of the document gives what the whole raw text holds there.
    void everyRangeShouldBeTheRawTextThere()
    {
        QTextDocument document;
        fill(document);
        const QString raw = document.toRawText();
        QCOMPARE(raw.size(), document.characterCount() - 1);
        for (int from = 0; from <= raw.size(); ++from) {
            for (int to = from; to <= raw.size(); ++to) {
                QString taken = QStringLiteral("before");
                RawText::append(document, from, to, taken);
                QCOMPARE(taken, QStringLiteral("before") + raw.mid(from, to - from));
            }
        }
    }

    // Ranges past the document's ends are cut to it; a range that ends before it starts adds nothing.
    void rangesBeyondTheTextShouldBeCutToIt()
    {
        QTextDocument document;
        fill(document);
        const QString raw = document.toRawText();
        QString taken;
        RawText::append(document, -5, document.characterCount() + 10, taken);
        QCOMPARE(taken, raw);
        taken.clear();
        RawText::append(document, 10, 4, taken);
        QVERIFY(taken.isEmpty());
        QTextDocument empty;
        RawText::append(empty, 0, 1, taken);
        QVERIFY(taken.isEmpty());
    }

    // Taken in pieces of any size, a large text comes out whole, pieces joined in order.
    void piecesShouldMakeTheWholeText()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        for (int i = 0; i < 20000; ++i) {
            cursor.insertText(QStringLiteral("line %1 of the text").arg(i));
            cursor.insertBlock();
        }
        const QString raw = document.toRawText();
        for (const int piece : { 1, 7, 4096, 100003 }) {
            QString taken;
            for (int from = 0; from < raw.size(); from += piece)
                RawText::append(document, from, from + piece, taken);
            QCOMPARE(taken.size(), raw.size());
            QVERIFY(taken == raw);
        }
    }

    // A text hashed in pieces, cut anywhere once or twice, gives the hash of the whole.
    void aHashInPiecesShouldBeTheHashOfTheWhole()
    {
        const QString text = QStringLiteral("A text of some length, \u00E9\u2029 with a pair \U0001F600 and more words after it.").repeated(2);
        const std::uint64_t whole = TextHash::of(text);
        for (qsizetype first = 0; first <= text.size(); ++first) {
            for (qsizetype second = first; second <= text.size(); second += 3) {
                TextHash hash;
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
        QSet<std::uint64_t> seen { TextHash::of(text), TextHash::of(QString()) };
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
                const std::uint64_t hash = TextHash::of(other);
                QVERIFY2(!seen.contains(hash), qPrintable(other));
                seen.insert(hash);
            }
        }
    }
};

ORVEL_TEST_MAIN(RawTextTest)
#include "tst_raw_text.moc"
