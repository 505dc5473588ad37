// SPDX-License-Identifier: GPL-3.0-or-later
// A document's raw text taken a range at a time, and its hash read in place.
#include "platform/text/RawText.h"
#include "platform/encoding/ContentHash.h"

#include "support/QtTestMain.h"

#include <QImage>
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

    // A search in place says no only where the character is surely absent. fill() puts a line
    // separator into the first paragraph.
    void mayContainShouldNeverMissTheCharacter()
    {
        QTextDocument document;
        fill(document);
        const QString raw = document.toRawText();
        const int separator = int(raw.indexOf(QChar::LineSeparator));
        QVERIFY(separator > 0);
        for (int from = 0; from <= raw.size(); ++from) {
            for (int to = from; to <= raw.size(); ++to) {
                const bool holds = from <= separator && separator < to;
                if (holds)
                    QVERIFY2(RawText::mayContain(document, from, to, QChar::LineSeparator), qPrintable(QStringLiteral("%1-%2").arg(from).arg(to)));
                else
                    QVERIFY2(!RawText::mayContain(document, from, to, QChar::LineSeparator), qPrintable(QStringLiteral("%1-%2").arg(from).arg(to)));
            }
        }
        // A large document read at once: a separator at its very end is found, none is made up.
        QTextDocument large;
        QTextCursor cursor(&large);
        cursor.insertText(QStringLiteral("a line of a large text\n").repeated(300000));
        QVERIFY(!RawText::mayContain(large, 0, large.characterCount(), QChar::LineSeparator));
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\u2028"));
        QVERIFY(RawText::mayContain(large, 0, large.characterCount(), QChar::LineSeparator));
        QVERIFY(!RawText::mayContain(large, 0, 100, QChar::LineSeparator));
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

    // The hash read where the document keeps its text is the hash of its raw text.
    void theDocumentsHashShouldBeThatOfItsRawText()
    {
        QTextDocument document;
        QCOMPARE(RawText::hashOf(document), ContentHash::of(QString()));
        fill(document);
        QCOMPARE(RawText::hashOf(document), ContentHash::of(document.toRawText()));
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
        for (const int piece : { 13, 4096, 100003 }) {
            QString taken;
            for (int from = 0; from < raw.size(); from += piece)
                RawText::append(document, from, from + piece, taken);
            QCOMPARE(taken.size(), raw.size());
            QVERIFY(taken == raw);
        }
    }
};

ORVEL_TEST_MAIN(RawTextTest)
#include "tst_raw_text.moc"
