// SPDX-License-Identifier: GPL-3.0-or-later
// A document's pieces built whole and put in at once: the document comes out as Qt's own
// insertion of the same text makes it, and stays so through later edits and their undo.
#include "platform/text/TextPieces.h"

#include "support/QtTestMain.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace platform;

namespace {

// What a document's user can see of its structure: the text, each paragraph's place, length
// and line count, and the format of each piece.
QStringList shapeOf(const QTextDocument& document)
{
    QStringList shape { document.toRawText(), QString::number(document.lineCount()) };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line = QStringLiteral("%1+%2 #%3 lines %4 first %5 format %6")
                           .arg(block.position())
                           .arg(block.length())
                           .arg(block.blockNumber())
                           .arg(block.lineCount())
                           .arg(block.firstLineNumber())
                           .arg(block.blockFormat().properties().size());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            line += QStringLiteral(" [%1,%2,%3]").arg(it.fragment().position()).arg(it.fragment().length()).arg(it.fragment().charFormat().properties().size());
        shape << line;
    }
    return shape;
}

// The text put in as the loader does: its first part by Qt, the pieces for the whole of it after.
bool loadByPieces(QTextDocument& document, const QString& text, qsizetype firstPart)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text.left(firstPart), QTextCharFormat());
    const TextPieces::Target target = TextPieces::targetOf(document);
    std::atomic<bool> cancel = false;
    std::atomic<qsizetype> progress = 0;
    TextPieces pieces(text, target, cancel, progress);
    if (!pieces.isComplete() || progress != text.size())
        return false;
    return pieces.install(document) && TextPieces::treesAreSound(document);
}

void loadByQt(QTextDocument& document, const QString& text)
{
    QTextCursor cursor(&document);
    cursor.insertText(text, QTextCharFormat());
}

QString manyLines(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    static const char16_t* const ends[] = { u"\n", u"\r\n", u"\r", u"\u2029" };
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QString(int(random.bounded(90)), QChar(u'a' + char16_t(i % 26)));
        text += QStringView(ends[random.bounded(4)]);
    }
    return text;
}

} // namespace

class TextPiecesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void piecesShouldMakeWhatQtsInsertionMakes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("firstPart");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("one line") << QStringLiteral("abc") << 0;
        QTest::newRow("a final LF") << QStringLiteral("a\nb\n") << 0;
        QTest::newRow("CR LF, first part a line") << QStringLiteral("one\r\ntwo\r\n\r\nthree") << 5;
        QTest::newRow("CR only") << QStringLiteral("a\rb\rc") << 2;
        QTest::newRow("empty lines of every end") << QStringLiteral("\n\n\r\n\rx\u2029y\n") << 3;
        QTest::newRow("frame marks are line ends") << QStringLiteral("a\uFDD0b\uFDD1c") << 0;
        QTest::newRow("separators, no-break spaces, tabs kept") << QStringLiteral("a\u2028b\u00A0c\td\ne") << 0;
        QTest::newRow("first part ends inside a line") << QStringLiteral("hello world\nsecond") << 3;
        QTest::newRow("first part is everything but the mark") << QStringLiteral("hello\nworld") << 11;
        QTest::newRow("pairs") << QStringLiteral("\U0001F600\n\U0001F600") << 3;
        QTest::newRow("only line ends") << QStringLiteral("\r\n\r\n\n\r") << 0;
        // Sizes around powers of two give trees with a full and a part-full last level.
        for (const int count : { 1, 2, 3, 7, 8, 9, 255, 256, 257, 5000 })
            QTest::addRow("%d random lines", count) << manyLines(count, quint32(count)) << count;
    }
    void piecesShouldMakeWhatQtsInsertionMakes()
    {
        QFETCH(QString, text);
        QFETCH(int, firstPart);
        // Loaded as a file is, with no undo.
        QTextDocument expected;
        expected.setUndoRedoEnabled(false);
        loadByQt(expected, text);
        QTextDocument document;
        document.setUndoRedoEnabled(false);
        QVERIFY(loadByPieces(document, text, firstPart));
        QCOMPARE(shapeOf(document), shapeOf(expected));
        QCOMPARE(document.characterCount(), expected.characterCount());
        QCOMPARE(document.blockCount(), expected.blockCount());
        const QString loaded = document.toRawText();

        // Edits afterwards, each taken back by undo: both documents go the same way.
        document.setUndoRedoEnabled(true);
        expected.setUndoRedoEnabled(true);
        QRandomGenerator random(7);
        for (int round = 0; round < 60; ++round) {
            const int length = expected.characterCount() - 1;
            const int at = int(random.bounded(length + 1));
            const int span = int(random.bounded(std::min(length - at, 40) + 1));
            const QString typed = round % 3 == 0 ? QStringLiteral("x\ny") : QStringLiteral("typed");
            for (QTextDocument* each : { &expected, &document }) {
                QTextCursor cursor(each);
                cursor.setPosition(at);
                cursor.setPosition(at + span, QTextCursor::KeepAnchor);
                if (round % 2)
                    cursor.insertText(typed);
                else
                    cursor.removeSelectedText();
            }
            QCOMPARE(shapeOf(document), shapeOf(expected));
            QVERIFY(TextPieces::treesAreSound(document));
        }
        while (expected.isUndoAvailable()) {
            expected.undo();
            document.undo();
        }
        QVERIFY(!document.isUndoAvailable());
        QCOMPARE(shapeOf(document), shapeOf(expected));
        QCOMPARE(document.toRawText(), loaded);
        QVERIFY(TextPieces::treesAreSound(document));
    }

    // In an editor the part already shown keeps its layouts and line counts; the document tells
    // the view and its listeners of one insertion after that part; a cursor there moves along.
    void piecesShouldTellOfOneInsertionAfterWhatWasIn()
    {
        QPlainTextEdit editor;
        editor.resize(300, 200);
        editor.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        editor.show();
        QTextDocument& document = *editor.document();
        const QString longLine = QStringLiteral("words that wrap ").repeated(40);
        const QString text = longLine + QStringLiteral("\nshort\n") + manyLines(3000, 3);
        const qsizetype firstPart = longLine.size() + 7;
        QTextCursor cursor(&document);
        cursor.insertText(text.left(firstPart));
        editor.viewport()->repaint();
        const QTextBlock first = document.firstBlock();
        QTextLayout* const layout = first.layout();
        QVERIFY(first.lineCount() > 1);
        const int lines = first.lineCount();
        QTextCursor atStart(&document);
        QTextCursor atEnd(&document);
        atEnd.movePosition(QTextCursor::End);
        const int kept = document.characterCount() - 1;

        QSignalSpy changes(&document, &QTextDocument::contentsChange);
        QSignalSpy counts(&document, &QTextDocument::blockCountChanged);
        const TextPieces::Target target = TextPieces::targetOf(document);
        std::atomic<bool> cancel = false;
        std::atomic<qsizetype> progress = 0;
        TextPieces pieces(text, target, cancel, progress);
        const int length = int(pieces.characterCount());
        QVERIFY(pieces.install(document));
        QVERIFY(TextPieces::treesAreSound(document));

        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first(), (QVariantList { kept, 0, length - 1 - kept }));
        QCOMPARE(counts.count(), 1);
        QCOMPARE(document.firstBlock().layout(), layout);
        QCOMPARE(document.firstBlock().lineCount(), lines);
        QCOMPARE(atStart.position(), 0);
        QCOMPARE(atEnd.position(), length - 1);
        QTextDocument expected;
        loadByQt(expected, text);
        QCOMPARE(document.toRawText(), expected.toRawText());
        QCOMPARE(document.blockCount(), expected.blockCount());
        // The view goes on as over any document: to the end and back, typing at both.
        editor.moveCursor(QTextCursor::End);
        editor.insertPlainText(QStringLiteral("end"));
        editor.moveCursor(QTextCursor::Start);
        editor.insertPlainText(QStringLiteral("start"));
        editor.viewport()->repaint();
        QVERIFY(document.toRawText().startsWith(QLatin1String("startwords")));
        QVERIFY(document.toRawText().endsWith(QLatin1String("end")));
        QVERIFY(TextPieces::treesAreSound(document));
    }

    // A document that is no longer what the pieces were built after is left alone; what it
    // still lacks can be had from the pieces.
    void piecesShouldRefuseADocumentThatChanged()
    {
        QTextDocument document;
        const QString text = QStringLiteral("first line\nsecond line\r\nthird");
        QTextCursor cursor(&document);
        cursor.insertText(text.left(11));
        const TextPieces::Target target = TextPieces::targetOf(document);
        cursor.insertText(QStringLiteral("edit"));
        const QString before = document.toRawText();
        std::atomic<bool> cancel = false;
        std::atomic<qsizetype> progress = 0;
        TextPieces pieces(text, target, cancel, progress);
        QVERIFY(!pieces.install(document));
        QCOMPARE(document.toRawText(), before);
        QVERIFY(TextPieces::treesAreSound(document));
        QCOMPARE(pieces.textFrom(11), QStringLiteral("second line\u2029third"));
        QCOMPARE(pieces.textFrom(0), QStringLiteral("first line\u2029second line\u2029third"));
    }

    void cancelledPiecesShouldGoInNowhere()
    {
        QTextDocument document;
        const TextPieces::Target target = TextPieces::targetOf(document);
        std::atomic<bool> cancel = true;
        std::atomic<qsizetype> progress = 0;
        TextPieces pieces(QStringLiteral("line\n").repeated(1 << 19), target, cancel, progress);
        QVERIFY(!pieces.isComplete());
        QVERIFY(!pieces.install(document));
        QCOMPARE(document.characterCount(), 1);
    }
};

ORVEL_TEST_MAIN(TextPiecesTest)
#include "tst_text_pieces.moc"
