// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EditorTestSupport.h"

#include "platform/errors/Error.h"
#include "platform/text/PlainLayoutWidth.h"
#include "platform/text/RichEditBox.h"
#include "platform/text/SlicedEdit.h"
#include "platform/text/TextCharacterFormat.h"
#include "platform/text/TextDocument.h"
#include "platform/text/TextRange.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextLayout>

#include <new>

#include <memory>

// Qt Test keeps the values of a data table as QVariant, so the enums used as column types are
// declared as metatypes. The macro has to stand outside every namespace and before the first use
// of the type in addColumn() or QFETCH().
Q_DECLARE_METATYPE(platform::FormatEffect)
Q_DECLARE_METATYPE(platform::UnderlineType)

using namespace platform;
using namespace editor_testing;
using testing_support::waitUntil;

namespace {

// A shown editor holding "abcdef", with a colour over "abc" and a size over "def", so that a
// write which touched another property would show.
// Puts data of mimeType on the clipboard and pastes it into editor.
void pasteInto(RichEditBox& editor, const QString& mimeType, const QString& data)
{
    // The clipboard takes ownership of the data, so it is made with new and not deleted here. The
    // clipboard is shared by all tests, and each call replaces what an earlier one left there.
    auto* mime = new QMimeData;
    mime->setData(mimeType, data.toUtf8());
    QApplication::clipboard()->setMimeData(mime);
    editor.paste();
}

// Characters 0 to 2 have a colour and no size, characters 3 to 5 a size and no colour, so a
// selection across position 3 covers two different formats. The text goes in through a cursor and
// leaves steps on the undo stack: a test that asks whether undo is available clears the stacks
// first.
std::unique_ptr<RichEditBox> editorWithText()
{
    auto editor = std::make_unique<RichEditBox>();
    editor->resize(600, 400);
    editor->show();
    QTextCursor cursor(editor->document());
    QTextCharFormat red;
    red.setForeground(Qt::red);
    cursor.insertText(QStringLiteral("abc"), red);
    QTextCharFormat large;
    large.setFontPointSize(20);
    cursor.insertText(QStringLiteral("def"), large);
    return editor;
}

// Makes the characters from up to, but not including, to bold. It works through a cursor of its
// own, so the editor's selection stays as the test made it.
void setBold(RichEditBox* editor, int from, int to)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
}

// The editor laying out again as Qt's plain text editor does on its own when its width changes
// or its wrapping is switched.
class QtRelayoutBox : public RichEditBox {
public:
    // Qt's function is not virtual, so this one is reached only by a call on a QtRelayoutBox
    // itself. Through a RichEditBox pointer the call would go to the class under test, and the
    // comparison would set that class against itself.
    void setLineWrapMode(LineWrapMode mode) { QPlainTextEdit::setLineWrapMode(mode); }

protected:
    // Goes past RichEditBox to Qt's handler. As an event handler it is virtual, so it also works
    // when the editor is resized through a base pointer.
    void resizeEvent(QResizeEvent* event) override { QPlainTextEdit::resizeEvent(event); }
};

// How many paragraphs of document have a layout object (asking a paragraph for it makes one).
int paragraphsWithLayout(const QTextDocument* document)
{
    int count = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
        count += PlainLayoutWidth::hasLayout(block) ? 1 : 0;
    return count;
}

// The line count of each paragraph, as the document keeps it.
QList<int> lineCounts(const QTextDocument* document)
{
    // Read from the number kept with each paragraph and not through block.layout(), which would
    // make a layout object for every paragraph and change what the tests measure.
    QList<int> counts;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
        counts.append(block.lineCount());
    return counts;
}

// What a view shows of its text, to be compared between two editors.
struct ViewState {
    QList<int> lineCounts;
    // Qt's plain text layout measures height in lines, not in pixels. The value therefore follows
    // from the line counts, and a paragraph wrapped differently shows in both fields.
    qreal documentHeight = 0;
    int scrollMaximum = 0;
    int scrollValue = 0;
    int scrollPage = 0;
    int horizontalMaximum = 0;
    int firstShown = 0;
    int cursor = 0;
    QRect cursorRect;

    // Compares every field, the height included, without any tolerance: the two editors are meant
    // to agree exactly.
    bool operator==(const ViewState&) const = default;
};

// Takes the snapshot after a forced repaint. Painting lays out the paragraphs in view, and their
// line counts feed the height and the scroll range; read before it, the numbers could still be
// those of the last width.
ViewState viewStateOf(RichEditBox& editor)
{
    editor.viewport()->repaint();
    ViewState state;
    state.lineCounts = lineCounts(editor.document());
    state.documentHeight = editor.document()->documentLayout()->documentSize().height();
    state.scrollMaximum = editor.verticalScrollBar()->maximum();
    state.scrollValue = editor.verticalScrollBar()->value();
    state.scrollPage = editor.verticalScrollBar()->pageStep();
    state.horizontalMaximum = editor.horizontalScrollBar()->maximum();
    state.firstShown = editor.firstShownBlock().blockNumber();
    state.cursor = editor.textCursor().position();
    state.cursorRect = editor.cursorRect();
    return state;
}

// QCOMPARE finds this by argument type when it prints a failure, so it has to stay in the
// namespace of ViewState. Qt Test frees the result with delete[], which is why it is a copy made
// with qstrdup().
char* toString(const ViewState& state)
{
    QStringList counts;
    for (int count : state.lineCounts)
        counts << QString::number(count);
    return qstrdup(qPrintable(QStringLiteral("lines [%1], height %2, scroll %3 of %4 (page %5), horizontal %6, first shown %7, cursor %8 at %9,%10")
                                  .arg(counts.join(QLatin1Char(' ')))
                                  .arg(state.documentHeight)
                                  .arg(state.scrollValue)
                                  .arg(state.scrollMaximum)
                                  .arg(state.scrollPage)
                                  .arg(state.horizontalMaximum)
                                  .arg(state.firstShown)
                                  .arg(state.cursor)
                                  .arg(state.cursorRect.x())
                                  .arg(state.cursorRect.y())));
}

QStringList blockTexts(QTextDocument* document)
{
    QStringList texts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

// Looks at the formats of the text pieces, so it finds images and other inline objects. Tables and
// lists are not pieces of text; the paste test looks for them through the frames and the blocks.
bool hasObjects(QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat() || it.fragment().charFormat().objectType() != QTextFormat::NoObject)
                return true;
        }
    }
    return false;
}


// Every run of characters with its format, paragraph by paragraph: what two editors must share
// to hold the same text formatted the same way.
QList<QPair<QString, QTextCharFormat>> runsOf(QTextDocument* document)
{
    QList<QPair<QString, QTextCharFormat>> runs;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Example: "ab" and "c", two fragments of one bold format in the same paragraph, give
            // the single entry ("abc", bold).
            const QTextFragment fragment = it.fragment();
            // Neighbouring fragments of one format are one run, however the document cut them.
            if (!runs.isEmpty() && runs.last().second == fragment.charFormat() && it != block.begin())
                runs.last().first += fragment.text();
            else
                runs.append({ fragment.text(), fragment.charFormat() });
        }
        // The paragraph break gets an entry of its own with the format it carries, so a change
        // that left out the breaks between paragraphs would make two editors differ. It also ends
        // the run: the test against block.begin() above keeps the next paragraph's text from being
        // added to this entry.
        runs.append({ QStringLiteral("\u2029"), block.charFormat() });
    }
    return runs;
}

// Two editors holding the same large text, every third word coloured, with the same selection
// from the middle of one line to the middle of a far one.
struct TwoEditors {
    // The editor changed through RichEditBox, which may work in slices. The other one gets the
    // same change as a single cursor operation and serves as the measure.
    RichEditBox sliced;
    RichEditBox whole;
    int start = 0;
    int end = 0;

    explicit TwoEditors(const QString& text)
    {
        for (RichEditBox* editor : { &sliced, &whole }) {
            editor->resize(600, 400);
            // Filled before it is shown, so that it is laid out once.
            editor->setPlainText(text);
            QTextCursor cursor(editor->document());
            QTextCharFormat blue;
            blue.setForeground(Qt::blue);
            // Stops after 3000 words, which colours 1000 of them (words 0, 3, 6 and so on). That
            // gives enough format boundaries to go wrong at, without the setup growing with the
            // text.
            for (int word = 0; !cursor.atEnd() && word < 3000; ++word) {
                cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
                if (word % 3 == 0)
                    cursor.mergeCharFormat(blue);
                // Moves the anchor up to the position, so that the next step selects one word and
                // not everything since the start.
                cursor.clearSelection();
            }
            // Filling and colouring must not count as steps: the tests undo once and then expect
            // that nothing is left to undo.
            editor->document()->clearUndoRedoStacks();
            editor->show();
        }
        start = 17;
        // characterCount() includes the final paragraph separator, so this lies 39 characters
        // before the end of the text. Text stays unselected on both sides, and a change that ran
        // past its range would show there.
        end = sliced.document()->characterCount() - 40;
        select(&sliced, start, end);
        select(&whole, start, end);
    }
};

// Counts the turns of the event loop while editor has a change in slices running.
class TurnCounter {
public:
    // A timer of 0 milliseconds fires about once for each pass through the event loop. Passes
    // without a pending edit are not counted, so the counter may be made before the change starts.
    // It has to go before its editor's other uses end, as the connection calls back into this
    // object; the tests make it after the editors.
    explicit TurnCounter(RichEditBox* editor)
    {
        QObject::connect(&ticker_, &QTimer::timeout, editor, [this, editor] {
            if (editor->hasPendingEdit()) {
                ++turns_;
                // Once the editor was found writable in the middle of a change this stays false.
                // It starts as true and says nothing if no turn was counted, so the tests look at
                // turns() first.
                readOnly_ = readOnly_ && editor->isReadOnly();
            }
        });
        ticker_.start(0);
    }
    int turns() const { return turns_; }
    bool readOnlyMeanwhile() const { return readOnly_; }

private:
    QTimer ticker_;
    int turns_ = 0;
    bool readOnly_ = true;
};

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type)
        : type_(type)
    {
        watched->installEventFilter(this);
    }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            ++count_;
        // Returning false lets the event go on to the watched object, which behaves as if nobody
        // counted.
        return false;
    }

private:
    QEvent::Type type_;
    int count_ = 0;
};

} // namespace

// Each test makes its own editor, so they can run alone and in any order. What they do share
// belongs to the process: the clipboard, the application's override cursor, the cursor flash time
// and the slice hook of SlicedEdit. A test that sets one of the last two puts it back, also when a
// check fails. A function ending in _data fills the table of the one named before it.
class RichEditBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }
    void getTextShouldGiveCarriageReturnsAndKeepEveryOtherCharacter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("one paragraph") << QStringLiteral("abc") << QStringLiteral("abc");
        QTest::newRow("three paragraphs") << QStringLiteral("a\nb\nc") << QStringLiteral("a\rb\rc");
        QTest::newRow("a final empty paragraph") << QStringLiteral("a\n") << QStringLiteral("a\r");
        // Two line ends make three empty paragraphs and so two carriage returns: there is one
        // between paragraphs and none after the last.
        QTest::newRow("empty paragraphs only") << QStringLiteral("\n\n") << QStringLiteral("\r\r");
        // A line break inside a paragraph reads as the same carriage return as a paragraph end, so
        // the text alone does not tell which of the two was typed.
        QTest::newRow("a line break (Shift+Enter)") << QStringLiteral("a\vb") << QStringLiteral("a\rb");
        QTest::newRow("no-break spaces") << QStringLiteral("a\u00A0b\u00A0\u00A0c") << QStringLiteral("a\u00A0b\u00A0\u00A0c");
        QTest::newRow("tabs, accents, symbols, emoji") << QStringLiteral("x\ty é € \U0001F600 \u200B")
                                                       << QStringLiteral("x\ty é € \U0001F600 \u200B");
    }
    void getTextShouldGiveCarriageReturnsAndKeepEveryOtherCharacter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        RichEditBox editor;
        editor.show();
        type(&editor, typed);
        QCOMPARE(textOf(&editor), expected);
        QVERIFY(!textOf(&editor).contains(QLatin1Char('\n')));
    }

    void getTextShouldLeaveOutEmbeddedObjectsButNotTypedReplacementCharacters()
    {
        RichEditBox editor;
        QTextCursor cursor(editor.document());
        cursor.insertText(QStringLiteral("a"));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        editor.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), picture);
        cursor.insertImage(QStringLiteral("pic"));
        // An embedded image stands in the document as U+FFFC, the very character typed here
        // between b and c. The two differ in their format alone, so leaving out every U+FFFC by
        // its code would lose the typed one as well.
        cursor.insertText(QStringLiteral("b\uFFFCc"));
        QCOMPARE(textOf(&editor), QStringLiteral("ab\uFFFCc"));
    }

    void getTextShouldRefuseAnUnknownOption()
    {
        RichEditBox editor;
        editor.insertPlainText(QStringLiteral("keep"));
        // The number is cast to the option type because no named option has it. The text is read
        // again afterwards to see that the refused call left the editor usable.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, editor.Document()->GetText(TextGetOptions(7)));
        QCOMPARE(textOf(&editor), QStringLiteral("keep"));
    }

    void readShouldNotDependOnTheSelectionsDirection_data()
    {
        // Ranges count from the first character up to, but not including, the last number: the
        // selection 1 to 5 holds characters 1, 2, 3 and 4. Equal numbers for bold mean that
        // nothing is made bold.
        QTest::addColumn<int>("boldFrom");
        QTest::addColumn<int>("boldTo");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<FormatEffect>("expected");
        QTest::newRow("all bold") << 0 << 6 << 1 << 5 << FormatEffect::On;
        QTest::newRow("none bold") << 0 << 0 << 1 << 5 << FormatEffect::Off;
        QTest::newRow("bold inside") << 2 << 3 << 1 << 5 << FormatEffect::Undefined;
        QTest::newRow("bold at the first character only") << 1 << 2 << 1 << 5 << FormatEffect::Undefined;
        QTest::newRow("bold at the last character only") << 4 << 5 << 1 << 5 << FormatEffect::Undefined;
        QTest::newRow("bold just outside") << 0 << 1 << 1 << 5 << FormatEffect::Off;
        QTest::newRow("bold just after") << 5 << 6 << 1 << 5 << FormatEffect::Off;
    }
    void readShouldNotDependOnTheSelectionsDirection()
    {
        QFETCH(int, boldFrom);
        QFETCH(int, boldTo);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(FormatEffect, expected);
        auto editor = editorWithText();
        if (boldTo > boldFrom)
            setBold(editor.get(), boldFrom, boldTo);
        // Selected once from left to right and once from right to left. QTextCursor::charFormat()
        // describes the character before the cursor's position, so a read taken from there would
        // give different answers for the two.
        select(editor.get(), start, end);
        QCOMPARE(editor->Document()->Selection()->CharacterFormat()->Bold(), expected);
        select(editor.get(), end, start);
        QCOMPARE(editor->Document()->Selection()->CharacterFormat()->Bold(), expected);
        // The anchor is now at the end and the cursor at the start, yet StartPosition() still has
        // to be the smaller of the two.
        QCOMPARE(editor->Document()->Selection()->StartPosition(), start);
        QCOMPARE(editor->Document()->Selection()->EndPosition(), end);
    }

    void readShouldLookAtEverySelectedCharacterOfEveryParagraph_data()
    {
        // "abc", "def", "ghi": a is at 0, d at 4, g at 8, the paragraph breaks at 3 and 7.
        QTest::addColumn<int>("boldFrom");
        QTest::addColumn<int>("boldTo");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<FormatEffect>("expected");
        QTest::newRow("nothing bold") << 0 << 0 << 1 << 10 << FormatEffect::Off;
        QTest::newRow("everything bold") << 0 << 11 << 0 << 11 << FormatEffect::On;
        QTest::newRow("bold in the middle paragraph") << 5 << 6 << 1 << 10 << FormatEffect::Undefined;
        // The selection 3 to 10 starts with the break after "abc". Bold covers characters 0 to 2
        // and ends right before it, so nothing selected is bold.
        QTest::newRow("bold first paragraph, selection from its break") << 0 << 3 << 3 << 10 << FormatEffect::Off;
        QTest::newRow("bold last paragraph, selection up to its start") << 8 << 11 << 1 << 8 << FormatEffect::Off;
        QTest::newRow("bold first letter of the last paragraph") << 8 << 9 << 1 << 9 << FormatEffect::Undefined;
        QTest::newRow("bold last letter of the first paragraph") << 2 << 3 << 2 << 10 << FormatEffect::Undefined;
        // The selection takes in the break at 7, which is not bold, and the answer is still On: a
        // break does not make a range of bold letters mixed. The next row selects a break and
        // nothing else, and there too the read has to give a definite value.
        QTest::newRow("bold paragraph, its break selected too") << 4 << 7 << 4 << 8 << FormatEffect::On;
        QTest::newRow("only a paragraph break selected") << 0 << 11 << 3 << 4 << FormatEffect::On;
    }
    void readShouldLookAtEverySelectedCharacterOfEveryParagraph()
    {
        QFETCH(int, boldFrom);
        QFETCH(int, boldTo);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(FormatEffect, expected);
        RichEditBox editor;
        editor.show();
        type(&editor, QStringLiteral("abc\ndef\nghi"));
        if (boldTo > boldFrom)
            setBold(&editor, boldFrom, boldTo);
        select(&editor, start, end);
        QCOMPARE(editor.Document()->Selection()->CharacterFormat()->Bold(), expected);
        select(&editor, end, start);
        QCOMPARE(editor.Document()->Selection()->CharacterFormat()->Bold(), expected);
    }

    // The text carries a colour or a size but no weight or slant, so both have to come from the
    // document's default font. A read that took a missing property for "off" would call text
    // normal that is drawn bold.
    void readShouldTakeWhatAFormatLeavesUnsetFromTheDocumentFont()
    {
        auto editor = editorWithText();
        QFont font = editor->document()->defaultFont();
        font.setWeight(QFont::Bold);
        font.setItalic(true);
        editor->document()->setDefaultFont(font);
        select(editor.get(), 0, 6);
        const auto format = editor->Document()->Selection()->CharacterFormat();
        QCOMPARE(format->Bold(), FormatEffect::On);
        QCOMPARE(format->Italic(), FormatEffect::On);
        QCOMPARE(format->Strikethrough(), FormatEffect::Off);
        QCOMPARE(format->Underline(), UnderlineType::None);
    }

    void boldShouldMeanAWeightOfAtLeastBold_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<FormatEffect>("expected");
        QTest::newRow("normal") << int(QFont::Normal) << FormatEffect::Off;
        // A demi-bold weight lies below QFont::Bold and reads as Off; the threshold is Bold
        // itself, and everything heavier counts as bold too.
        QTest::newRow("demi-bold") << int(QFont::DemiBold) << FormatEffect::Off;
        QTest::newRow("bold") << int(QFont::Bold) << FormatEffect::On;
        QTest::newRow("black") << int(QFont::Black) << FormatEffect::On;
    }
    void boldShouldMeanAWeightOfAtLeastBold()
    {
        QFETCH(int, weight);
        QFETCH(FormatEffect, expected);
        auto editor = editorWithText();
        select(editor.get(), 0, 6);
        QTextCharFormat format;
        format.setFontWeight(weight);
        editor->textCursor().mergeCharFormat(format);
        QCOMPARE(editor->Document()->Selection()->CharacterFormat()->Bold(), expected);
    }

    void underlineShouldReadEveryStyleQtDraws_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<UnderlineType>("expected");
        QTest::newRow("none") << int(QTextCharFormat::NoUnderline) << UnderlineType::None;
        QTest::newRow("single") << int(QTextCharFormat::SingleUnderline) << UnderlineType::Single;
        QTest::newRow("dash") << int(QTextCharFormat::DashUnderline) << UnderlineType::Dash;
        QTest::newRow("dotted") << int(QTextCharFormat::DotLine) << UnderlineType::Dotted;
        QTest::newRow("dash dot") << int(QTextCharFormat::DashDotLine) << UnderlineType::DashDot;
        QTest::newRow("dash dot dot") << int(QTextCharFormat::DashDotDotLine) << UnderlineType::DashDotDot;
        QTest::newRow("wave") << int(QTextCharFormat::WaveUnderline) << UnderlineType::Wave;
        // This style is read and written by its own name rather than as a wave, although some
        // platforms draw the two alike.
        QTest::newRow("spell check") << int(QTextCharFormat::SpellCheckUnderline) << UnderlineType::SpellCheck;
    }
    void underlineShouldReadEveryStyleQtDraws()
    {
        QFETCH(int, style);
        QFETCH(UnderlineType, expected);
        auto editor = editorWithText();
        select(editor.get(), 1, 4);
        QTextCharFormat format;
        format.setUnderlineStyle(QTextCharFormat::UnderlineStyle(style));
        editor->textCursor().mergeCharFormat(format);
        const auto characterFormat = editor->Document()->Selection()->CharacterFormat();
        QCOMPARE(characterFormat->Underline(), expected);
        // Writing the style read gives the same style back.
        characterFormat->Underline(UnderlineType::Single);
        characterFormat->Underline(expected);
        QCOMPARE(formatAt(editor->document(), 2).underlineStyle(), QTextCharFormat::UnderlineStyle(style));
    }

    void writeShouldChangeOnlyThatPropertyOfTheSelectedCharacters()
    {
        auto editor = editorWithText();
        const QList<QTextCharFormat> before = formatsOf(editor->document());
        // Selected backwards, from 5 to 2: characters 2, 3 and 4. The range crosses position 3,
        // where the colour ends and the size begins, so both kinds of format have to survive the
        // write.
        select(editor.get(), 5, 2);
        editor->Document()->Selection()->CharacterFormat()->Italic(FormatEffect::On);
        const QList<QTextCharFormat> after = formatsOf(editor->document());
        for (int i = 0; i < 6; ++i) {
            QTextCharFormat expected = before.at(i);
            if (i >= 2 && i < 5)
                expected.setFontItalic(true);
            // Compares whole formats and not just the slant, so a property that was lost or added
            // by the write fails here as well.
            QCOMPARE(after.at(i), expected);
        }
        // Anchor and position are checked apart: the selection has to keep its direction, not
        // merely its range.
        QCOMPARE(editor->textCursor().anchor(), 5);
        QCOMPARE(editor->textCursor().position(), 2);
    }

    void offShouldWriteTheNormalWeightExplicitly()
    {
        auto editor = editorWithText();
        setBold(editor.get(), 0, 6);
        select(editor.get(), 0, 6);
        editor->Document()->Selection()->CharacterFormat()->Bold(FormatEffect::Off);
        for (const QTextCharFormat& format : formatsOf(editor->document())) {
            // The weight has to be written as Normal and not taken out of the format. With the
            // property missing, the weight of the document's font would show through, and under a
            // bold default font the text would stay bold after it was switched off.
            QVERIFY(format.hasProperty(QTextFormat::FontWeight));
            QCOMPARE(format.fontWeight(), int(QFont::Normal));
        }
    }

    void writeOnAnEmptySelectionShouldSetTheTypingFormatOnly()
    {
        auto editor = editorWithText();
        const QList<QTextCharFormat> before = formatsOf(editor->document());
        // An empty selection has no characters to format. The write then belongs to what is typed
        // next at this place.
        select(editor.get(), 3, 3);
        const auto format = editor->Document()->Selection()->CharacterFormat();
        format->Bold(FormatEffect::On);
        format->Strikethrough(FormatEffect::On);
        QCOMPARE(formatsOf(editor->document()), before);
        // Reading back gives the value waiting for the next character, although no character in
        // the document has it yet.
        QCOMPARE(format->Bold(), FormatEffect::On);
        type(editor.get(), QStringLiteral("X"));
        QCOMPARE(textOf(editor.get()), QStringLiteral("abcXdef"));
        QCOMPARE(formatAt(editor->document(), 3).fontWeight(), int(QFont::Bold));
        QVERIFY(formatAt(editor->document(), 3).fontStrikeOut());
        // The typed X moved "def" on by one: index 4 now holds the 'd' that was at 3, and its
        // format must not have picked up anything from X.
        QCOMPARE(formatAt(editor->document(), 4), before.at(3));
    }

    void writeShouldBeOneStepOfUndo()
    {
        auto editor = editorWithText();
        const QList<QTextCharFormat> before = formatsOf(editor->document());
        select(editor.get(), 0, 6);
        editor->Document()->Selection()->CharacterFormat()->Underline(UnderlineType::Single);
        QVERIFY(formatsOf(editor->document()) != before);
        // The insertion of the text still lies on the undo stack below the format change. One undo
        // has to take back the whole underline, over both pieces of the text, and stop before that
        // insertion.
        editor->undo();
        QCOMPARE(formatsOf(editor->document()), before);
    }

    void toggleShouldFlipTheValueRead_data()
    {
        QTest::addColumn<int>("boldTo");
        QTest::addColumn<FormatEffect>("expected");
        QTest::newRow("off becomes on") << 0 << FormatEffect::On;
        QTest::newRow("on becomes off") << 6 << FormatEffect::Off;
        // A mixed selection reads as Undefined. Toggle switches to off only from On, so mixed text
        // first becomes bold throughout.
        QTest::newRow("mixed becomes on") << 2 << FormatEffect::On;
    }
    void toggleShouldFlipTheValueRead()
    {
        QFETCH(int, boldTo);
        QFETCH(FormatEffect, expected);
        auto editor = editorWithText();
        if (boldTo > 0)
            setBold(editor.get(), 0, boldTo);
        select(editor.get(), 0, 6);
        const auto format = editor->Document()->Selection()->CharacterFormat();
        format->Bold(FormatEffect::Toggle);
        QCOMPARE(format->Bold(), expected);
    }

    void invalidWritesShouldRaiseAndChangeNothing()
    {
        auto editor = editorWithText();
        setBold(editor.get(), 0, 2);
        // With empty stacks, isUndoAvailable() at the end shows that the refused writes did not
        // even leave an empty step behind.
        editor->document()->clearUndoRedoStacks();
        const QList<QTextCharFormat> before = formatsOf(editor->document());
        select(editor.get(), 1, 5);
        const auto format = editor->Document()->Selection()->CharacterFormat();
        // Undefined is an answer a read can give for mixed text and not something that can be
        // written. The casts to 9 and 42 stand for values outside the enums; both kinds have to be
        // refused before the document is touched.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, format->Bold(FormatEffect::Undefined));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, format->Italic(FormatEffect(9)));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, format->Underline(UnderlineType::Undefined));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, format->Underline(UnderlineType(42)));
        QCOMPARE(formatsOf(editor->document()), before);
        QVERIFY(!editor->document()->isUndoAvailable());
    }

    void formatObjectsShouldRaiseOnceTheirEditorIsGone()
    {
        auto editor = editorWithText();
        // Both objects are shared pointers that live on after the editor. They have to notice that
        // it is gone and raise, for reads and writes alike, instead of reaching into a destroyed
        // document.
        const std::shared_ptr<TextRange> selection = editor->Document()->Selection();
        const std::shared_ptr<TextCharacterFormat> format = selection->CharacterFormat();
        editor.reset();
        QVERIFY_THROWS_EXCEPTION(Error, format->Bold());
        QVERIFY_THROWS_EXCEPTION(Error, format->Bold(FormatEffect::On));
        QVERIFY_THROWS_EXCEPTION(Error, selection->CharacterFormat());
    }

    void largeWriteShouldFormatEverythingAsOneUndoStepAndKeepTheView()
    {
        RichEditBox editor;
        editor.resize(600, 400);
        editor.show();
        editor.setPlainText(lines(4000, QStringLiteral("Every line of this text is long enough to wrap in a narrow editor.")));
        editor.document()->clearUndoRedoStacks();
        editor.selectAll();
        QScrollBar* scroll = editor.verticalScrollBar();
        QVERIFY(waitUntil([&] { return scroll->maximum() > 1000; }));
        // Scrolled to the middle while the selection covers everything: the cursor is at the end,
        // so a write that made the cursor visible would move the view away from here.
        scroll->setValue(scroll->maximum() / 2);
        const int view = scroll->value();

        editor.Document()->Selection()->CharacterFormat()->Bold(FormatEffect::On);

        QCOMPARE(scroll->value(), view);
        QCOMPARE(editor.Document()->Selection()->CharacterFormat()->Bold(), FormatEffect::On);
        // The view shows laid-out text at once; what is not shown is not laid out at all.
        QTest::qWait(0);
        editor.viewport()->repaint();
        const QTextBlock shown = editor.cursorForPosition(QPoint(10, 10)).block();
        QVERIFY(shown.layout()->lineCount() > 0);
        QVERIFY(shown.blockNumber() > 100);
        // Calling layout() makes the layout object if there is none, but does not lay out any
        // lines. A count of 0 therefore still shows that the paragraph was not laid out.
        QCOMPARE(editor.document()->findBlockByNumber(shown.blockNumber() + 1000).layout()->lineCount(), 0);
        editor.undo();
        QCOMPARE(editor.Document()->Selection()->CharacterFormat()->Bold(), FormatEffect::Off);
        // The single undo above took the whole change back, and nothing of it is left in further
        // steps.
        QVERIFY(!editor.document()->isUndoAvailable());
    }

    void formatKeysShouldSwitchLikeTheButtons_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<int>("property");
        QTest::newRow("Ctrl+B bold") << QKeySequence(QKeySequence::Bold) << int(QTextFormat::FontWeight);
        QTest::newRow("Ctrl+I italic") << QKeySequence(QKeySequence::Italic) << int(QTextFormat::FontItalic);
        QTest::newRow("Ctrl+U underline") << QKeySequence(QKeySequence::Underline) << int(QTextFormat::TextUnderlineStyle);
    }
    void formatKeysShouldSwitchLikeTheButtons()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(int, property);
        auto editor = editorWithText();
        // The keys go to the widget directly, but the editor is made active and given the focus
        // first, as it would be when a user presses them.
        editor->activateWindow();
        editor->setFocus();
        // Partly formatted: the first press switches all of it on, the second all of it off.
        QTextCursor part(editor->document());
        part.setPosition(2);
        part.setPosition(3, QTextCursor::KeepAnchor);
        QTextCharFormat on;
        on.setFontWeight(QFont::Bold);
        on.setFontItalic(true);
        on.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        part.mergeCharFormat(on);
        // Characters 1 to 4 are selected and character 2 alone is formatted, so the first press
        // meets a mixed selection. Characters 0 and 5 lie outside and must stay as they are.
        select(editor.get(), 5, 1);
        const auto isOn = [&](int i) {
            const QTextCharFormat f = formatAt(editor->document(), i);
            return property == QTextFormat::FontWeight ? f.fontWeight() >= QFont::Bold
                : property == QTextFormat::FontItalic  ? f.fontItalic()
                                                       : f.underlineStyle() == QTextCharFormat::SingleUnderline;
        };
        QTest::keySequence(editor.get(), keys);
        for (int i = 1; i < 5; ++i)
            QVERIFY2(isOn(i), qPrintable(QString::number(i)));
        QVERIFY(!isOn(0));
        QVERIFY(!isOn(5));
        QTest::keySequence(editor.get(), keys);
        for (int i = 1; i < 5; ++i)
            QVERIFY(!isOn(i));
        QCOMPARE(textOf(editor.get()), QStringLiteral("abcdef"));
    }

    void formatKeysShouldDoNothingInAReadOnlyEditor()
    {
        auto editor = editorWithText();
        // Qt's read-only state stops typing by itself, but the format keys are the editor's own
        // addition and have to respect it separately.
        editor->setReadOnly(true);
        const QList<QTextCharFormat> before = formatsOf(editor->document());
        select(editor.get(), 0, 6);
        QTest::keySequence(editor.get(), QKeySequence(QKeySequence::Bold));
        QCOMPARE(formatsOf(editor->document()), before);
    }

    void pasteShouldKeepTextAndCharacterFormatsButNoObjects_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("expectedBold");
        // The image is written into the page as a data URL, so the test needs neither a file nor a
        // network for the page to have a picture.
        const QString image = QStringLiteral("<img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"20\" height=\"20\"/>");
        QTest::newRow("web page with an image") << QStringLiteral("text/html")
                                                << QStringLiteral("<p>x<b>bold</b>%1y</p>").arg(image)
                                                << QStringLiteral("xboldy") << QStringLiteral("bold");
        // Each cell becomes a paragraph, row by row. The text keeps its reading order although the
        // table itself is not taken over.
        QTest::newRow("web page with a table") << QStringLiteral("text/html")
                                               << QStringLiteral("<table><tr><td><b>one</b></td><td>two</td></tr><tr><td>three</td><td>four</td></tr></table>")
                                               << QStringLiteral("one\rtwo\rthree\rfour") << QStringLiteral("one");
        QTest::newRow("web page with a list") << QStringLiteral("text/html")
                                              << QStringLiteral("<ul><li>first</li><li><b>second</b></li></ul>")
                                              << QStringLiteral("first\rsecond") << QStringLiteral("second");
        QTest::newRow("web page with a line break and a no-break space") << QStringLiteral("text/html")
                                                                         << QStringLiteral("<b>a&nbsp;b</b><br>c")
                                                                         << QStringLiteral("a\u00A0b\rc") << QStringLiteral("a\u00A0b");
        // The image goes and the spaces on either side of it stay, which is why two spaces remain
        // between the words.
        QTest::newRow("markdown with an image") << QStringLiteral("text/markdown")
                                                << QStringLiteral("**strong** ![pic](pic.png) end")
                                                << QStringLiteral("strong  end") << QStringLiteral("strong");
        QTest::newRow("plain text") << QStringLiteral("text/plain") << QStringLiteral("p\nq\r\nr")
                                    << QStringLiteral("p\rq\rr") << QString();
    }
    void pasteShouldKeepTextAndCharacterFormatsButNoObjects()
    {
        QFETCH(QString, mimeType);
        QFETCH(QString, data);
        QFETCH(QString, expectedText);
        QFETCH(QString, expectedBold);
        RichEditBox editor;
        editor.show();
        pasteInto(editor, mimeType, data);
        QCOMPARE(textOf(&editor), expectedText);
        QVERIFY(!hasObjects(editor.document()));
        // Qt holds a table as a frame inside the root frame. hasObjects() looks at pieces of text
        // and would miss a table without content, so the frames are checked here.
        QVERIFY(editor.document()->rootFrame()->childFrames().isEmpty());
        for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
            QVERIFY(!block.textList());
        QString bold;
        // characterCount() includes the separator that ends the last paragraph, so the loop stops
        // one before it.
        for (int i = 0; i + 1 < editor.document()->characterCount(); ++i) {
            const QChar c = editor.document()->characterAt(i);
            if (c != QChar::ParagraphSeparator && formatAt(editor.document(), i).fontWeight() >= QFont::Bold)
                bold += c;
        }
        QCOMPARE(bold, expectedBold);
        // A single undo has to empty the editor: however many pieces the paste was put together
        // from, it is one step.
        editor.undo();
        QCOMPARE(textOf(&editor), QString());
    }

    void theFourFormatsAtOnceShouldAgreeWithTheReadsOfEveryRange()
    {
        RichEditBox editor;
        QTextCursor cursor(editor.document());
        // Runs of each format overlapping one another, a wave underline and a paragraph break.
        const struct {
            // The five runs make "abcdef", a break and "gh", nine characters in all. They are
            // chosen so that each of the four formats starts or ends somewhere the others do not.
            const char* text;
            bool bold, italic, strike;
            QTextCharFormat::UnderlineStyle underline;
        } runs[] = {
            { "ab", true, false, false, QTextCharFormat::NoUnderline },
            { "cd", true, true, false, QTextCharFormat::SingleUnderline },
            { "e", true, true, true, QTextCharFormat::SingleUnderline },
            { "f\ng", false, true, true, QTextCharFormat::WaveUnderline },
            { "h", true, true, true, QTextCharFormat::SingleUnderline },
        };
        for (const auto& run : runs) {
            QTextCharFormat format;
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.italic);
            format.setFontStrikeOut(run.strike);
            format.setUnderlineStyle(run.underline);
            // The text is cut at the line feed and the break put in by insertBlock(), which takes
            // the run's format for the break as well. The break then counts as part of its run.
            const QStringList parts = QString::fromUtf8(run.text).split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    cursor.insertBlock(QTextBlockFormat(), format);
                cursor.insertText(parts.at(i), format);
            }
        }
        const auto format = editor.Document()->Selection()->CharacterFormat();
        const int end = editor.document()->characterCount() - 1;
        for (int from = 0; from <= end; ++from) {
            // Starts at 0 and not at from, so each range is selected in both directions, and the
            // empty selections are covered too. With positions 0 to 9 that makes 100 selections.
            for (int to = 0; to <= end; ++to) {
                select(&editor, from, to);
                // formatsOnThroughout() gives all four answers in one call. It has to agree with
                // the four separate reads, for which "not on" covers both off and mixed.
                const FormatsOn on = format->formatsOnThroughout();
                const QByteArray where = QStringLiteral("%1..%2").arg(from).arg(to).toUtf8();
                QVERIFY2(on.bold == (format->Bold() == FormatEffect::On), where);
                QVERIFY2(on.italic == (format->Italic() == FormatEffect::On), where);
                // Underline counts as on only for a single line. Over the "f", break, "g" run,
                // underlined with a wave, both sides have to be false.
                QVERIFY2(on.underline == (format->Underline() == UnderlineType::Single), where);
                QVERIFY2(on.strikethrough == (format->Strikethrough() == FormatEffect::On), where);
            }
        }
    }

    void pasteShouldKeepExactlyTheFourFormats_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("expectedText");
        // One letter per character: b bold, i italic, u underline, s strikethrough, combined as
        // "bi"; '-' none. Characters are separated by spaces; paragraph breaks are left out.
        QTest::addColumn<QString>("expectedFormats");
        const QString html = QStringLiteral("text/html");
        QTest::newRow("a browser's red serif text on yellow")
            << html << QStringLiteral("<span style=\"color:#ff0000;font-family:serif;font-size:30px;background-color:yellow\">hot</span>")
            << QStringLiteral("hot") << QStringLiteral("- - -");
        // A numeric weight of 600 has to arrive as bold like the named spellings, while 300 leaves
        // no bold. The check below asks for a weight of at least QFont::Bold.
        QTest::newRow("bold in its spellings")
            << html << QStringLiteral("<b>a</b><strong>b</strong><span style=\"font-weight:600\">c</span><span style=\"font-weight:bold\">d</span><span style=\"font-weight:300\">e</span>")
            << QStringLiteral("abcde") << QStringLiteral("b b b b -");
        QTest::newRow("italic, underline and strikethrough in their spellings")
            << html << QStringLiteral("<i>a</i><em>b</em><u>c</u><span style=\"text-decoration:underline\">d</span><s>e</s>"
                                      "<span style=\"text-decoration:line-through\">g</span>")
            << QStringLiteral("abcdeg") << QStringLiteral("i i u u s s");
        QTest::newRow("all four at once, in a colour and a size")
            << html << QStringLiteral("<font color=\"blue\" size=\"7\" face=\"Courier\"><b><i><u><s>x</s></u></i></b></font>")
            << QStringLiteral("x") << QStringLiteral("bius");
        QTest::newRow("a link becomes plain text")
            << html << QStringLiteral("see <a href=\"https://example.org/\">here</a>.")
            << QStringLiteral("see here.") << QStringLiteral("- - - - - - - - -");
        QTest::newRow("a bold link keeps its bold")
            << html << QStringLiteral("<b><a href=\"https://example.org/\">go</a></b>")
            << QStringLiteral("go") << QStringLiteral("b b");
        QTest::newRow("code, superscript and small capitals")
            << html << QStringLiteral("<code>c</code><sup>2</sup><span style=\"font-variant:small-caps\">k</span>")
            << QStringLiteral("c2k") << QStringLiteral("- - -");
        // The heading's letter stays bold because bold belongs to the character. The heading
        // level, the margins, the indent, the alignment and the background belong to the paragraph
        // or are colours, and all of them have to go.
        QTest::newRow("paragraph formats")
            << html << QStringLiteral("<p align=\"center\" style=\"margin-left:40px;text-indent:30px;background:red\"><i>a</i></p>"
                                      "<h1 style=\"margin-top:50px\">T</h1><pre>p</pre>")
            << QStringLiteral("a\rT\rp") << QStringLiteral("i b -");
        // This type is what Qt's own text widgets put on the clipboard, so text copied from
        // another Qt program comes in this way with its size and colours, which must go as for any
        // page.
        QTest::newRow("Qt's own rich text")
            << QStringLiteral("application/x-qrichtext")
            << QStringLiteral("<span style=\" font-size:30pt; color:#00ff00; text-decoration: underline;\">g</span><span style=\" background-color:#ff0;\">h</span>")
            << QStringLiteral("gh") << QStringLiteral("u -");
        QTest::newRow("markdown")
            << QStringLiteral("text/markdown") << QStringLiteral("**b** *i* [l](https://example.org/) `c` ~~s~~")
            << QStringLiteral("b i l c s") << QStringLiteral("b - i - - - - - s");
    }

    void pasteShouldKeepExactlyTheFourFormats()
    {
        QFETCH(QString, mimeType);
        QFETCH(QString, data);
        QFETCH(QString, expectedText);
        QFETCH(QString, expectedFormats);
        RichEditBox editor;
        editor.show();
        pasteInto(editor, mimeType, data);
        QCOMPARE(textOf(&editor), expectedText);

        // An underline style is written with the older underline flag beside it.
        const QSet<int> four { QTextFormat::FontWeight, QTextFormat::FontItalic, QTextFormat::TextUnderlineStyle,
                               QTextFormat::FontUnderline, QTextFormat::FontStrikeOut };
        QStringList formats;
        for (int i = 0; i + 1 < editor.document()->characterCount(); ++i) {
            if (editor.document()->characterAt(i) == QChar::ParagraphSeparator)
                continue;
            const QTextCharFormat format = formatAt(editor.document(), i);
            // Goes through all properties the character has and not through a list of unwanted
            // ones. A colour, a font family, a size or a link address fails here without being
            // named.
            for (int property : format.properties().keys())
                QVERIFY2(four.contains(property), qPrintable(QStringLiteral("character %1 keeps property 0x%2").arg(i).arg(property, 0, 16)));
            QVERIFY(!format.isAnchor());
            QString letters;
            if (format.fontWeight() >= QFont::Bold)
                letters += QLatin1Char('b');
            if (format.fontItalic())
                letters += QLatin1Char('i');
            if (format.underlineStyle() != QTextCharFormat::NoUnderline)
                letters += QLatin1Char('u');
            if (format.fontStrikeOut())
                letters += QLatin1Char('s');
            formats.append(letters.isEmpty() ? QStringLiteral("-") : letters);
        }
        QCOMPARE(formats.join(QLatin1Char(' ')), expectedFormats);
        for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            QCOMPARE(format.headingLevel(), 0);
            QCOMPARE(format.leftMargin(), 0.0);
            QCOMPARE(format.topMargin(), 0.0);
            QCOMPARE(format.textIndent(), 0.0);
            QVERIFY(!format.hasProperty(QTextFormat::BlockAlignment));
            QVERIFY(!format.hasProperty(QTextFormat::BackgroundBrush));
            // Preformatted text sets this on its paragraph. Left in place, it would keep the
            // pasted line from wrapping with the rest.
            QVERIFY(!format.nonBreakableLines());
        }
    }

    void pasteShouldRefuseAnImageAlone()
    {
        RichEditBox editor;
        editor.insertPlainText(QStringLiteral("keep"));
        auto* mime = new QMimeData;
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::green);
        mime->setImageData(picture);
        QApplication::clipboard()->setMimeData(mime);
        QVERIFY(!editor.canPaste());
        // Pastes although canPaste() has just said no, since a program may call paste() without
        // asking. Both ways have to refuse the image.
        editor.paste();
        QCOMPARE(textOf(&editor), QStringLiteral("keep"));
        QVERIFY(!hasObjects(editor.document()));
    }

    void copyAndPasteShouldKeepTheFormatsOfTheCopiedText()
    {
        auto editor = editorWithText();
        select(editor.get(), 0, 6);
        const auto format = editor->Document()->Selection()->CharacterFormat();
        format->Bold(FormatEffect::On);
        format->Strikethrough(FormatEffect::On);
        // The format object was taken while all six letters were selected, and it is used again
        // after the selection changed. It acts on what is selected at the time of each call, so
        // italic and underline reach "bc" alone.
        select(editor.get(), 1, 3);
        format->Italic(FormatEffect::On);
        format->Underline(UnderlineType::Single);
        editor->copy();
        // Puts the cursor at the end of the text, behind a letter that is neither italic nor
        // underlined. The pasted "bc" must bring its formats along and not take over those found
        // there.
        select(editor.get(), 6, 6);
        editor->paste();
        QCOMPARE(textOf(editor.get()), QStringLiteral("abcdefbc"));
        select(editor.get(), 6, 8);
        QCOMPARE(format->Bold(), FormatEffect::On);
        QCOMPARE(format->Italic(), FormatEffect::On);
        QCOMPARE(format->Underline(), UnderlineType::Single);
        QCOMPARE(format->Strikethrough(), FormatEffect::On);
    }

    void loadShouldMakeEveryLineAParagraph_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paragraphs");
        QTest::newRow("empty") << QString() << QStringList { QString() };
        QTest::newRow("LF") << QStringLiteral("a\nb\nc") << texts({ "a", "b", "c" });
        QTest::newRow("CRLF") << QStringLiteral("a\r\nb\r\nc") << texts({ "a", "b", "c" });
        QTest::newRow("CR") << QStringLiteral("a\rb\rc") << texts({ "a", "b", "c" });
        // The carriage return and line feed together are one line end, so this makes four
        // paragraphs; counting them apart would make an empty fifth.
        QTest::newRow("mixed line ends") << QStringLiteral("a\r\nb\nc\rd") << texts({ "a", "b", "c", "d" });
        QTest::newRow("a final line end") << QStringLiteral("a\n") << texts({ "a", "" });
        QTest::newRow("empty lines") << QStringLiteral("\r\n\r\n") << texts({ "", "", "" });
        QTest::newRow("no-break spaces") << QStringLiteral("a\u00A0b") << texts({ "a\u00A0b" });
        // A slice ends after 64 Ki characters: a CR LF there is still one line end.
        QTest::newRow("CR LF across slices") << QString(65535, QLatin1Char('x')) + QStringLiteral("\r\nend")
                                             << QStringList { QString(65535, QLatin1Char('x')), QStringLiteral("end") };
        QTest::newRow("surrogate pair across slices") << QString(65535, QLatin1Char('x')) + QStringLiteral("\U0001F600")
                                                      << QStringList { QString(65535, QLatin1Char('x')) + QStringLiteral("\U0001F600") };
        // A text of several slices has its first slice put in by Qt and the whole of it built as
        // the document's pieces: wherever the first slice ends, the lines come out whole and in
        // order.
        const auto bySplitting = [](const QString& text) { return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))); };
        // 38 characters a line times 8000 makes 304000, more than four slices of 65536. The slices
        // end in the middle of lines, at a different place in each one.
        const QString crlfLines = QStringLiteral("A line of a file written on Windows.\r\n").repeated(8000);
        // A CR LF a slice before the end, where the last lines were once looked for.
        // Its last line has spaces: one long word would cost Qt's wrapping seconds at each layout.
        const QString crlfAtTheTurn = crlfLines + QStringLiteral("\r\n") + QStringLiteral("y ").repeated(32767);
        // The tail is 32767 times two characters, 65534, and the line end before it adds two. The
        // carriage return therefore stands exactly 65536 characters, one slice, before the end of
        // the text.
        QTest::newRow("CR LF a slice before the end") << crlfAtTheTurn << bySplitting(crlfAtTheTurn);
        const QString crLines = QStringLiteral("An old Mac line\r").repeated(20000);
        QTest::newRow("CR lines over several slices") << crLines << bySplitting(crLines);
        // Half of the paragraphs are empty, and the text ends in two line ends. The last paragraph
        // is empty as well and must not be dropped when the document's pieces are built.
        const QString emptyLast = QStringLiteral("line\n\n").repeated(40000);
        QTest::newRow("empty lines and a final line end") << emptyLast << bySplitting(emptyLast);
        // The last line has 17 times 12000, 204000 characters, so whole slices lie inside it and
        // contain no line end at all.
        const QString longLast = QStringLiteral("short\n").repeated(30000) + QStringLiteral("a long last line ").repeated(12000);
        QTest::newRow("a last line longer than a slice") << longLast << bySplitting(longLast);
        const QString oneLine = QStringLiteral("no break \u00A0").repeated(30000);
        QTest::newRow("one line of several slices") << oneLine << QStringList { oneLine };
        const QString mixed = QStringLiteral("tab\there\u00A0nbsp \U0001F600\r\nnext\rthird\n").repeated(8000);
        QTest::newRow("mixed line ends, no-break spaces and pairs") << mixed << bySplitting(mixed);
    }
    void loadShouldMakeEveryLineAParagraph()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, paragraphs);
        RichEditBox editor;
        editor.show();
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        editor.loadPlainText(text);
        // QSignalSpy::wait() looks for a signal that comes while it waits. The load therefore has
        // to announce its end from the event loop, also for an empty text, and not from within
        // loadPlainText().
        QVERIFY(loaded.wait(60000));
        QCOMPARE(blockTexts(editor.document()), paragraphs);
        QCOMPARE(textOf(&editor), paragraphs.join(QLatin1Char('\r')));
        QCOMPARE(editor.textCursor().position(), 0);
        // A loaded text is the starting point of the editor, not an edit: undo must not be able to
        // empty it.
        QVERIFY(!editor.document()->isUndoAvailable());
        QVERIFY(!editor.isReadOnly());
    }

    // The loader makes the text it holds alone (as a page hands a file's text over) the
    // document's own buffer, its line ends turned into paragraph marks where they stand: nothing
    // of the text may go missing for that, and a text handed over while it is still held
    // elsewhere is read whole, the copy elsewhere left as it was.
    void largeLoadHandedOverShouldKeepEveryCharacter_data()
    {
        QTest::addColumn<bool>("heldElsewhere");
        QTest::newRow("the loader's own copy") << false;
        QTest::newRow("a copy held elsewhere too") << true;
    }
    void largeLoadHandedOverShouldKeepEveryCharacter()
    {
        QFETCH(bool, heldElsewhere);
        // Some three million characters, the file's own line separators and no-break spaces
        // among them, made twice so that the expected text shares nothing with the loaded one.
        const auto make = [] {
            QString text;
            for (int i = 0; i < 40000; ++i) {
                text += QStringLiteral("Line %1:\u00A0a no-break space,\ta tab, \u2028a separator of the file's own, \U0001F600 and \u00E9.").arg(i);
                // The line ends take turns: CR LF for 0, 3, 6 and so on, then LF, then CR. Turning
                // CR LF into a single mark shortens the text, so everything behind it has to move
                // up correctly.
                text += i % 3 == 0 ? QStringLiteral("\r\n") : i % 3 == 1 ? QStringLiteral("\n") : QStringLiteral("\r");
            }
            return text;
        };
        const QString expected = make();
        QString given = make();
        // Qt strings share their buffer until one is changed. If the two did, the expected text
        // would be altered along with the loaded one and the comparison would prove nothing.
        QVERIFY(!given.isSharedWith(expected));
        // A plain copy shares the buffer with given. The loader then does not hold the text alone,
        // and writing into the buffer would change this copy too.
        const QString elsewhere = heldElsewhere ? given : QString();
        RichEditBox editor;
        editor.resize(600, 400);
        editor.show();
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        // Moved and not copied, so that in the first row the loader gets the last reference to the
        // buffer. A copy left here would turn both rows into the shared case.
        editor.loadPlainText(std::move(given));
        QVERIFY(loaded.wait(120000));
        QCOMPARE(editor.document()->blockCount(), 40001);
        // The document's own text: its paragraph breaks, and every other character as it is.
        const QString inEditor = editor.document()->toRawText();
        QString paragraphs = expected;
        // CR LF is replaced first. Done after the single CR, each pair would already have become
        // two line feeds and so two paragraph breaks.
        paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')).replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
        QCOMPARE(inEditor.size(), paragraphs.size());
        // Compared with QVERIFY rather than QCOMPARE, because a failure should not try to print
        // some three million characters.
        QVERIFY(inEditor == paragraphs);
        if (heldElsewhere)
            QVERIFY(elsewhere == expected);
    }

    void largeLoadShouldLetTheEventLoopRunAndRestoreTheEditor()
    {
        RichEditBox editor;
        editor.resize(600, 400);
        editor.show();
        const QString text = lines(100000, QStringLiteral("A line of a large file, as a log or a generated source file has them."));
        int turns = 0;
        bool readOnlyMeanwhile = true;
        QTimer ticker;
        // Fires on each pass of the event loop and counts those that come during the load. A load
        // that kept the loop busy from start to end would leave the count at 0.
        connect(&ticker, &QTimer::timeout, &editor, [&] {
            if (!editor.isLoadingPlainText())
                return;
            ++turns;
            readOnlyMeanwhile = readOnlyMeanwhile && editor.isReadOnly();
        });
        ticker.start(0);
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        editor.loadPlainText(text);
        QVERIFY(editor.isLoadingPlainText());
        QVERIFY(loaded.wait(60000));
        QCOMPARE(loaded.count(), 1);
        // Laying out all of it would cost as much as the text is long: only what is shown is
        // laid out, the rest once it is scrolled to.
        QCOMPARE(editor.document()->findBlockByNumber(50000).layout()->lineCount(), 0);
        // The view and the cursor stay at the start of the text, where the reader begins, and do
        // not follow the text as it is put in.
        QCOMPARE(editor.textCursor().position(), 0);
        QVERIFY2(turns > 3, qPrintable(QString::number(turns)));
        QVERIFY(readOnlyMeanwhile);
        QVERIFY(!editor.isReadOnly());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Each of the 100000 lines has its own line end, and the empty paragraph after the last
        // one makes the count one higher.
        QCOMPARE(editor.document()->blockCount(), 100001);
        QVERIFY(!editor.document()->isUndoAvailable());
        // An empty stack alone would also be seen if undo had been left switched off after the
        // load. This tells the two apart.
        QVERIFY(editor.document()->isUndoRedoEnabled());
        QString expected = text;
        expected.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        QCOMPARE(textOf(&editor), expected);
        // The loaded editor is an ordinary one: typing is an edit that undo takes back.
        editor.setFocus();
        type(&editor, QStringLiteral("typed "));
        QVERIFY(textOf(&editor).startsWith(QLatin1String("typed A line")));
        editor.undo();
        QCOMPARE(textOf(&editor), expected);
    }

    // A load runs behind text that can already be read and scrolled: only the pointer over the
    // text turns busy, saying that it cannot be changed yet. A large paste holds the whole window
    // for its while, so the application's pointer turns busy. Either way the pointer goes with
    // the editor.
    void busyPointerShouldShowWhileASlicedChangeTakesLongAndAlwaysGo_data()
    {
        QTest::addColumn<bool>("load");
        QTest::newRow("load: over the text") << true;
        QTest::newRow("paste: the application's") << false;
    }

    void busyPointerShouldShowWhileASlicedChangeTakesLongAndAlwaysGo()
    {
        QFETCH(bool, load);
        auto editor = std::make_unique<RichEditBox>();
        editor->show();
        // Some twenty million characters: far more than a moment's work, however fast the machine.
        const QString text = lines(300000, QStringLiteral("Some more text to load, line after line, until it takes a while."));
        if (load) {
            editor->loadPlainText(text);
            QCOMPARE(editor->viewport()->cursor().shape(), Qt::BusyCursor);
            QVERIFY(editor->isLoadingPlainText());
            QSignalSpy loaded(editor.get(), &RichEditBox::plainTextLoaded);
            QVERIFY(loaded.wait(60000));
            QCOMPARE(editor->viewport()->cursor().shape(), Qt::IBeamCursor);
            QCOMPARE(QApplication::overrideCursor(), nullptr);
            // Loads a second time, after the first load was seen through to its end, so that the
            // editor is closed below with a load still running.
            editor->loadPlainText(text);
            QCOMPARE(editor->viewport()->cursor().shape(), Qt::BusyCursor);
        } else {
            pasteInto(*editor, QStringLiteral("text/plain"), text);
            // The application's pointer does not change at the moment of pasting, only once the
            // work has gone on for a while. A short paste thus does not make it flicker.
            QCOMPARE(QApplication::overrideCursor(), nullptr);
            QVERIFY(waitUntil([&] { return QApplication::overrideCursor() != nullptr; }, 30000));
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
            QVERIFY(editor->hasPendingEdit());
        }
        // Closing the editor in the middle of the change takes the pointer away too.
        editor.reset();
        // An override cursor belongs to the application and not to the widget. Left behind by a
        // destroyed editor, it would stay busy over every window, with nobody left to restore it.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void getTextDuringALoadShouldGiveTheWholeText()
    {
        RichEditBox editor;
        editor.show();
        const QString text = lines(50000, QStringLiteral("line"));
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        editor.loadPlainText(text);
        QVERIFY(editor.isLoadingPlainText());
        QString expected = text;
        expected.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        // Reading the text in the middle of a load has to give all of it, so the load is brought
        // to its end inside this call. The checks below follow without any turn of the event loop:
        // the load is over, and its signal has come once.
        QCOMPARE(textOf(&editor), expected);
        QVERIFY(!editor.isLoadingPlainText());
        QCOMPARE(loaded.count(), 1);
        QVERIFY(!editor.isReadOnly());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void aSecondLoadShouldReplaceTheFirst()
    {
        RichEditBox editor;
        editor.show();
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        editor.loadPlainText(lines(100000, QStringLiteral("first")));
        editor.loadPlainText(QStringLiteral("second\nload"));
        QVERIFY(loaded.wait(10000));
        QVERIFY(waitUntil([&] { return !editor.isLoadingPlainText(); }));
        QCOMPARE(textOf(&editor), QStringLiteral("second\rload"));
        // The load that was replaced does not announce an end. A listener hears of one load, the
        // one whose text is in the editor.
        QCOMPARE(loaded.count(), 1);
        QVERIFY(!editor.isReadOnly());
        QVERIFY(!editor.document()->isUndoAvailable());
    }

    // A large text's pieces are built on a thread while its first part shows. Should the document
    // change meanwhile, the pieces no longer fit it: the rest of the text still goes in, after
    // what is there, and nothing of either is lost.
    void aLoadWhoseDocumentChangesMeanwhileShouldStillGetEveryCharacter()
    {
        RichEditBox editor;
        editor.show();
        const QString text = lines(30000, QStringLiteral("A line\tof the file,\u00A0its own."));
        int slices = 0;
        // The hook runs at each slice. By the second one the first part of the text is in the
        // editor and the thread is at work, which is when the change is slipped in at the start of
        // the document.
        SlicedEdit::setSliceHookForTesting([&] {
            if (++slices == 2) {
                QTextCursor cursor(editor.document());
                cursor.insertText(QStringLiteral("changed\n"));
            }
        });
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        editor.loadPlainText(text);
        const bool done = loaded.wait(60000);
        // Cleared before the first check that can fail. QVERIFY leaves the function on failure,
        // and the hook holds references to local variables that would then be gone at the next
        // load.
        SlicedEdit::setSliceHookForTesting({});
        QVERIFY(done);
        QVERIFY(slices >= 2);
        QString expected = QStringLiteral("changed\n") + text;
        expected.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        QCOMPARE(textOf(&editor), expected);
        // 30000 lines with a line end each make 30001 paragraphs, and the inserted "changed" adds
        // one.
        QCOMPARE(editor.document()->blockCount(), 30002);
        QVERIFY(!editor.isReadOnly());
    }

    // A screen reader hears of every character a load brings, once and in order, however the
    // text went in (its first part through Qt, the rest at once).
    void aScreenReaderShouldBeToldOfEveryLoadedCharacterOnce()
    {
        // Static because the accessibility handler is a plain function pointer: the lambda below
        // cannot capture anything and reaches these by name. The list outlives a single run, so it
        // is emptied first.
        static QObject* watched = nullptr;
        static QList<std::pair<int, QString>> inserted;
        inserted.clear();
        RichEditBox editor;
        editor.show();
        // Only a desktop's accessibility bus makes Qt tell anyone (QT_QPA_PLATFORM=xcb and
        // QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 under a session bus).
        if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 3000))
            QSKIP("no accessibility bus listens here");
        watched = &editor;
        const auto previous = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::TextInserted && event->object() == watched) {
                const auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
                inserted.append({ insert->changePosition(), insert->textInserted() });
            }
        });
        const QString text = lines(30000, QStringLiteral("A line\tof the file,\u00A0its own \u2028 separator."));
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        editor.loadPlainText(text);
        const bool done = loaded.wait(60000);
        // The former handler is put back before any check, so that a failure does not leave this
        // one installed for the tests that follow.
        QAccessible::installUpdateHandler(previous);
        watched = nullptr;
        QVERIFY(done);
        QString told;
        for (const auto& [position, added] : std::as_const(inserted)) {
            // Each insertion has to begin exactly where the text told so far ends. A part told
            // twice, left out or told out of order breaks this at the first wrong event.
            QCOMPARE(position, told.size());
            told += added;
        }
        QCOMPARE(told.size(), editor.document()->characterCount() - 1);
        QVERIFY(told == editor.document()->toRawText());
    }

    // Formatting a large selection lets the window answer meanwhile, and leaves exactly what one
    // merge over the whole selection leaves, as one step of undo.
    void largeFormatChangeShouldLetTheEventLoopRunAndEqualOneMerge_data()
    {
        QTest::addColumn<int>("property");
        QTest::newRow("bold") << int(QTextFormat::FontWeight);
        QTest::newRow("italic") << int(QTextFormat::FontItalic);
        QTest::newRow("underline") << int(QTextFormat::TextUnderlineStyle);
        QTest::newRow("strikethrough") << int(QTextFormat::FontStrikeOut);
    }

    void largeFormatChangeShouldLetTheEventLoopRunAndEqualOneMerge()
    {
        QFETCH(int, property);
        TwoEditors editors(lines(150000, QStringLiteral("Plain words of a long text, some of them coloured blue.")));
        const auto before = runsOf(editors.sliced.document());
        QTextCharFormat change;
        const auto format = editors.sliced.Document()->Selection()->CharacterFormat();
        switch (property) {
        case QTextFormat::FontWeight:
            // Nothing in the text is bold, so Toggle means on and has to equal the merge prepared
            // in change. Italic and strikethrough go the same way; Underline() is given the style
            // itself.
            format->Bold(FormatEffect::Toggle);
            change.setFontWeight(QFont::Bold);
            break;
        case QTextFormat::FontItalic:
            format->Italic(FormatEffect::Toggle);
            change.setFontItalic(true);
            break;
        case QTextFormat::TextUnderlineStyle:
            format->Underline(UnderlineType::Single);
            change.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            break;
        default:
            format->Strikethrough(FormatEffect::Toggle);
            change.setFontStrikeOut(true);
            break;
        }
        TurnCounter counter(&editors.sliced);
        // Makes sure that the change is in fact running in slices. Had it been done at once, the
        // checks on the turns would have nothing to look at.
        QVERIFY(editors.sliced.hasPendingEdit());
        QVERIFY(waitUntil([&] { return !editors.sliced.hasPendingEdit(); }, 60000));
        QVERIFY2(counter.turns() > 1, qPrintable(QString::number(counter.turns())));
        QVERIFY(counter.readOnlyMeanwhile());
        QVERIFY(!editors.sliced.isReadOnly());

        QTextCursor whole = editors.whole.textCursor();
        // The edit block makes the merge one step of undo, as the sliced change is meant to be.
        whole.beginEditBlock();
        whole.mergeCharFormat(change);
        whole.endEditBlock();
        // Covers the blue words as well: a slice that replaced formats instead of merging into
        // them, or left a gap at its edge, would give different runs.
        QVERIFY(runsOf(editors.sliced.document()) == runsOf(editors.whole.document()));
        QCOMPARE(editors.sliced.textCursor().selectionStart(), editors.start);
        QCOMPARE(editors.sliced.textCursor().selectionEnd(), editors.end);

        editors.sliced.undo();
        // One undo gives back all runs as they were, the partly coloured text included. A slice
        // recorded as a step of its own would leave some of the text changed here.
        QVERIFY(runsOf(editors.sliced.document()) == before);
        QVERIFY(!editors.sliced.document()->isUndoAvailable());
    }

    // A second format change while one runs sees the first one's result, as it would unsliced.
    void formatReadDuringALargeChangeShouldSeeItsResult()
    {
        TwoEditors editors(lines(40000, QStringLiteral("Plain words of a long text, some of them coloured blue.")));
        const auto format = editors.sliced.Document()->Selection()->CharacterFormat();
        format->Bold(FormatEffect::On);
        QVERIFY(editors.sliced.hasPendingEdit());
        QCOMPARE(format->Bold(), FormatEffect::On);
        // The second change starts while the first may still be running, and has to begin from its
        // result. If it looked at half-changed text it would find it mixed and switch bold on,
        // where the right answer is off.
        format->Bold(FormatEffect::Toggle);
        QVERIFY(waitUntil([&] { return !editors.sliced.hasPendingEdit(); }, 60000));
        QCOMPARE(format->Bold(), FormatEffect::Off);
    }

    // Pasting a large plain text lets the window answer meanwhile, and leaves what an ordinary
    // paste leaves: the selection replaced, the format found there, one step of undo.
    void largePasteShouldLetTheEventLoopRunAndEqualAnOrdinaryPaste()
    {
        TwoEditors editors(lines(200, QStringLiteral("Some words before the paste.")));
        // The last line has no line end, so the text behind the selection has to join on to
        // "line". The CR LF shortly before the end is one break and not two.
        const QString pasted = lines(30000, QStringLiteral("A pasted line,\twith a tab and \u00e9.")) + QStringLiteral("last\r\nline");
        const auto before = runsOf(editors.sliced.document());
        // Kept beside the runs because it is what a program reads through GetText(): undo has to
        // restore both views of the text.
        const QString textBefore = textOf(&editors.sliced);

        QApplication::clipboard()->setText(pasted);
        TurnCounter counter(&editors.sliced);
        editors.sliced.paste();
        QVERIFY(editors.sliced.hasPendingEdit());
        QVERIFY(waitUntil([&] { return !editors.sliced.hasPendingEdit(); }, 60000));
        QVERIFY2(counter.turns() > 1, qPrintable(QString::number(counter.turns())));
        QVERIFY(counter.readOnlyMeanwhile());
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        QTextCursor whole = editors.whole.textCursor();
        whole.beginEditBlock();
        // Inserts the whole text as one fragment over the selection, in a single step. What the
        // slices leave behind is measured against this.
        whole.insertFragment(QTextDocumentFragment::fromPlainText(pasted));
        whole.endEditBlock();
        // textCursor() gives a copy, and moving it does not move the editor's own cursor. It is
        // set back so that the two positions can be compared below.
        editors.whole.setTextCursor(whole);
        QCOMPARE(textOf(&editors.sliced), textOf(&editors.whole));
        QVERIFY(runsOf(editors.sliced.document()) == runsOf(editors.whole.document()));
        QCOMPARE(editors.sliced.textCursor().position(), editors.whole.textCursor().position());
        QVERIFY(editors.sliced.document()->isModified());

        editors.sliced.undo();
        QCOMPARE(textOf(&editors.sliced), textBefore);
        QVERIFY(runsOf(editors.sliced.document()) == before);
        QVERIFY(!editors.sliced.document()->isUndoAvailable());
    }

    // Running out of memory in the middle of a sliced change is reported; the editor is left
    // as it was before the change (a load leaves it empty rather than hold part of the file).
    void allocationFailureInASlicedChangeShouldBeReportedAndUndone_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("failingSlice");
        // A large load's second turn is while the thread builds its pieces, its first part shown.
        QTest::newRow("load") << QStringLiteral("load") << 2;
        QTest::newRow("paste") << QStringLiteral("paste") << 3;
        QTest::newRow("bold") << QStringLiteral("bold") << 3;
    }

    void allocationFailureInASlicedChangeShouldBeReportedAndUndone()
    {
        QFETCH(QString, change);
        // The number of the slice at which memory runs out. It is past the first in each row, so
        // some of the change has already been made and has to be taken back.
        QFETCH(int, failingSlice);
        TwoEditors editors(lines(20000, QStringLiteral("Text that was there before the change.")));
        RichEditBox& editor = editors.sliced;
        const auto before = runsOf(editor.document());
        QStringList reports;
        const auto connection = connect(&ErrorReporter::instance(), &ErrorReporter::reported, this,
                                        [&](const QString& message) { reports << message; });
        int slices = 0;
        SlicedEdit::setSliceHookForTesting([&] {
            // Throws in the middle of the change, from inside a turn of the event loop. The
            // exception has to be caught there, because Qt's event loop does not carry exceptions
            // through to the test.
            if (++slices == failingSlice)
                throw std::bad_alloc();
        });
        const QString large = lines(40000, QStringLiteral("A line of the new text."));
        if (change == QLatin1String("load")) {
            editor.loadPlainText(large);
        } else if (change == QLatin1String("paste")) {
            QApplication::clipboard()->setText(large);
            editor.paste();
        } else {
            editor.Document()->Selection()->CharacterFormat()->Bold(FormatEffect::On);
        }
        QVERIFY(waitUntil([&] { return !editor.hasPendingEdit(); }, 60000));
        // Taken away before the checks, as the hook refers to local variables and would also throw
        // or count in a later test.
        SlicedEdit::setSliceHookForTesting({});
        disconnect(connection);

        // One report for one failure: neither the clean-up nor any remaining slice may raise a
        // second message.
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.first().contains(QStringLiteral("not enough memory")), qPrintable(reports.first()));
        QVERIFY(!editor.isReadOnly());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Before the load the editor held text too. It comes back empty and not with the old text,
        // whereas a failed paste or format change gives back the former runs.
        if (change == QLatin1String("load"))
            QCOMPARE(textOf(&editor), QString());
        else
            QVERIFY(runsOf(editor.document()) == before);
        // The editor goes on as an ordinary one.
        editor.setFocus();
        type(&editor, QStringLiteral("still editing"));
        QVERIFY(textOf(&editor).contains(QStringLiteral("still editing")));
    }

    // A new width lays out again only what is shown, however long the text and wherever the
    // cursor is: a blink of a cursor at the end of a text that is not shown lays out its own
    // paragraph alone, and the text between stays unlaid.
    void aNewWidthShouldLayOutOnlyWhatIsShown()
    {
        const int flashTime = QApplication::cursorFlashTime();
        // Runs however the function is left, also at a failed check, so the short flash time does
        // not reach other tests.
        const auto restoreFlashTime = qScopeGuard([&] { QApplication::setCursorFlashTime(flashTime); });
        QApplication::setCursorFlashTime(40);
        RichEditBox editor;
        editor.resize(600, 400);
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.setFocus();
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        editor.loadPlainText(lines(100000, QStringLiteral("A line long enough to be wrapped somewhere else once the editor is narrower.")));
        QVERIFY(loaded.wait(60000));
        // The cursor at the end and the view at the top, as a select-all leaves them.
        editor.moveCursor(QTextCursor::End);
        editor.verticalScrollBar()->setValue(0);

        // The object that blinks the cursor is internal to Qt and has no public accessor, so it is
        // found among the children by its class name. If a Qt version names it otherwise, the
        // check below fails instead of the test using a null pointer.
        QObject* control = nullptr;
        for (QObject* child : editor.children()) {
            if (child->inherits("QWidgetTextControl"))
                control = child;
        }
        QVERIFY(control);
        editor.resize(500, 400);
        EventCounter timers(control, QEvent::Timer);
        // Waits for several timer events of the control after the new width, so that the cursor
        // has had the time to blink while its paragraph is far out of view.
        QVERIFY(waitUntil([&] { return timers.count() >= 3; }, 10000));
        QVERIFY(editor.document()->firstBlock().layout()->lineCount() > 1);
        // A paragraph halfway between the view at the top and the cursor at the end. Laying out
        // everything up to the cursor would have reached it.
        QCOMPARE(editor.document()->findBlockByNumber(50000).layout()->lineCount(), 0);
        QCOMPARE(editor.verticalScrollBar()->value(), 0);
    }

    // A wrapped editor given another width shows exactly what Qt's own laying out again shows:
    // the same lines in each paragraph, the same scroll range and place, the same top paragraph
    // and cursor, and the same again once every paragraph is laid out.
    void aWidthChangeShouldShowWhatQtsOwnRelayoutShows_data()
    {
        QTest::addColumn<int>("width");
        // The paragraph shown at the top, as a scroll bar value; -1 stands for the end of the
        // text, reached by moving the cursor there.
        QTest::addColumn<int>("scrolledTo");
        QTest::addColumn<bool>("unwrapped");
        QTest::newRow("narrower, at the top") << 300 << 0 << false;
        QTest::newRow("narrower, scrolled") << 250 << 40 << false;
        QTest::newRow("wider, scrolled") << 1100 << 40 << false;
        QTest::newRow("narrower, at the end") << 320 << -1 << false;
        QTest::newRow("a little narrower (the bar's width)") << 585 << 20 << false;
        QTest::newRow("unwrapped, then wrapped again narrower") << 300 << 40 << true;
    }

    void aWidthChangeShouldShowWhatQtsOwnRelayoutShows()
    {
        QFETCH(int, width);
        QFETCH(int, scrolledTo);
        QFETCH(bool, unwrapped);
        QString text;
        // The length is 10 to 269 characters, or 0 for i = 3, 10, 17 and so on. For i = 1 it is 10
        // + 37 = 47: five times nine letters become "words in ", also nine characters, and two
        // letters w are left, so the length stays the same.
        for (int i = 0; i < 120; ++i) {
            // Short lines, lines that wrap once and lines that wrap many times, and empty ones.
            text += QString(i % 7 == 3 ? 0 : 10 + (i * 37) % 260, QLatin1Char('w')).replace(QRegularExpression(QStringLiteral("w{9}")),
                                                                                            QStringLiteral("words in "));
            text += QLatin1Char('\n');
        }
        RichEditBox ours;
        QtRelayoutBox qts;
        for (RichEditBox* editor : { static_cast<RichEditBox*>(&ours), static_cast<RichEditBox*>(&qts) }) {
            editor->resize(600, 400);
            editor->setPlainText(text);
            editor->show();
            QVERIFY(QTest::qWaitForWindowExposed(editor));
            if (scrolledTo < 0) {
                editor->moveCursor(QTextCursor::End);
            } else {
                // The cursor goes five paragraphs below the one to be shown at the top, and the
                // bar is set afterwards, since setting a cursor may itself scroll the view.
                editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(scrolledTo + 5)));
                editor->verticalScrollBar()->setValue(scrolledTo);
            }
        }
        // Checked before the width changes, so that a difference found later comes from the change
        // and not from the way the two were filled.
        QCOMPARE(viewStateOf(ours), viewStateOf(qts));

        if (unwrapped) {
            // Called on each object and not in a loop over RichEditBox pointers, because the
            // function is not virtual: through the base pointer the second editor would not use
            // Qt's own switch.
            ours.setLineWrapMode(QPlainTextEdit::NoWrap);
            qts.setLineWrapMode(QPlainTextEdit::NoWrap);
            QCOMPARE(viewStateOf(ours), viewStateOf(qts));
            QVERIFY(ours.horizontalScrollBar()->maximum() > 0);
        }
        for (RichEditBox* editor : { static_cast<RichEditBox*>(&ours), static_cast<RichEditBox*>(&qts) })
            editor->resize(width, 400);
        // Lets the events posted by the resize be handled, such as a scroll bar appearing or
        // going, which changes the width of the viewport once more.
        QTest::qWait(0);
        if (unwrapped) {
            ours.setLineWrapMode(QPlainTextEdit::WidgetWidth);
            qts.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        }
        QCOMPARE(viewStateOf(ours), viewStateOf(qts));
        QCOMPARE(ours.document()->documentLayout()->documentSize().width(), qreal(ours.viewport()->width()));

        for (RichEditBox* editor : { static_cast<RichEditBox*>(&ours), static_cast<RichEditBox*>(&qts) }) {
            // Asking for the rectangle of a paragraph lays it out if that has not happened yet.
            // After the loop all line counts are real ones, and those of paragraphs out of view
            // are compared too.
            for (QTextBlock block = editor->document()->firstBlock(); block.isValid(); block = block.next())
                editor->document()->documentLayout()->blockBoundingRect(block);
        }
        QCOMPARE(lineCounts(ours.document()), lineCounts(qts.document()));
        QCOMPARE(ours.document()->lineCount(), qts.document()->lineCount());
        // Makes sure that the text wraps at this width. If each paragraph had one line, the two
        // editors would agree without having laid out anything again.
        QVERIFY(ours.document()->lineCount() > ours.document()->blockCount());
    }

    // A new width of a wrapped editor with a large text gives a layout object to none of the
    // paragraphs away from the view: the shown ones are wrapped to the width, the view keeps its
    // top paragraph and the cursor, and typing, Ctrl+End and Ctrl+Home work as ever.
    void aWidthChangeOfALargeTextShouldLayOutOnlyWhatIsShown_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("narrower") << QList<int> { 300 };
        QTest::newRow("wider") << QList<int> { 1200 };
        QTest::newRow("narrower, then wider") << QList<int> { 300, 1000 };
    }

    void aWidthChangeOfALargeTextShouldLayOutOnlyWhatIsShown()
    {
        QFETCH(QList<int>, widths);
        RichEditBox editor;
        editor.resize(600, 400);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        constexpr int paragraphs = 300000;
        editor.loadPlainText(lines(paragraphs, QStringLiteral("A line of a long text, long enough to be wrapped in a narrower view.")));
        QVERIFY(loaded.wait(60000));
        QTextCursor middle(editor.document()->findBlockByNumber(paragraphs / 2));
        // Moves the cursor off the start of its paragraph, so that a position rounded to the
        // paragraph's start would be noticed.
        middle.movePosition(QTextCursor::NextWord);
        editor.setTextCursor(middle);
        editor.centerCursor();
        editor.viewport()->repaint();
        const int top = editor.firstShownBlock().blockNumber();
        const int cursor = editor.textCursor().position();
        // Confirms that the view really stands deep in the text. Near the top, a layout of
        // everything above the view would go unnoticed.
        QVERIFY(top > paragraphs / 3);

        for (int width : widths) {
            editor.resize(width, 400);
            QTest::qWait(0);
            editor.viewport()->repaint();
            QCOMPARE(editor.firstShownBlock().blockNumber(), top);
            QCOMPARE(editor.textCursor().position(), cursor);
            const QTextBlock shown = editor.firstShownBlock();
            // Asked before layout() is called in the next line, since that call would make the
            // object and the check could no longer fail.
            QVERIFY(PlainLayoutWidth::hasLayout(shown));
            // The number the document keeps for the paragraph, which the scroll range is built on,
            // has to be the one the new layout came to.
            QCOMPARE(shown.lineCount(), shown.layout()->lineCount());
            // 68 characters take more than 300 pixels and far less than 1000.
            if (width < 600)
                QVERIFY(shown.lineCount() > 1);
            else
                QCOMPARE(shown.lineCount(), 1);
            QVERIFY(editor.cursorRect().intersects(editor.viewport()->rect()));
            // A bound with room to spare: a view 400 pixels high shows a few dozen lines, and
            // paragraphs touched while loading or centring may have layouts as well. Laying out
            // all 300000 is far beyond it.
            QVERIFY2(paragraphsWithLayout(editor.document()) < 1000, qPrintable(QString::number(paragraphsWithLayout(editor.document()))));
            // Samples on both sides of the view: paragraphs 1000, 75000, 152000 and 299000, with
            // the view near 150000. They are asked through hasLayout(), because
            // findBlockByNumber(far).layout() would make what it is meant to find missing.
            for (int far : { 1000, paragraphs / 4, paragraphs / 2 + 2000, paragraphs - 1000 })
                QVERIFY2(!PlainLayoutWidth::hasLayout(editor.document()->findBlockByNumber(far)), qPrintable(QString::number(far)));
        }

        QTest::keyClicks(&editor, QStringLiteral("typed"));
        QVERIFY(editor.textCursor().block().text().contains(QStringLiteral("typed")));
        QCOMPARE(editor.textCursor().blockNumber(), paragraphs / 2);
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        editor.viewport()->repaint();
        QCOMPARE(editor.textCursor().position(), editor.document()->characterCount() - 1);
        // One line short of the maximum is accepted, since the range can still change by a line
        // while the last paragraphs get their real line counts.
        QVERIFY(editor.verticalScrollBar()->value() >= editor.verticalScrollBar()->maximum() - 1);
        QVERIFY(editor.viewport()->rect().contains(editor.cursorRect()));
        QVERIFY(editor.firstShownBlock().blockNumber() > paragraphs - 100);
        QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
        editor.viewport()->repaint();
        QCOMPARE(editor.firstShownBlock().blockNumber(), 0);
        QVERIFY(paragraphsWithLayout(editor.document()) < 1000);
        // The jumps to the end and back to the start have passed over this paragraph without
        // giving it a layout.
        QVERIFY(!PlainLayoutWidth::hasLayout(editor.document()->findBlockByNumber(paragraphs / 4)));
    }

    // Switching the wrapping of a large text off and on lays out again what is shown, and gives
    // no layout object to the paragraphs away from the view.
    void aWrapSwitchOfALargeTextShouldLayOutOnlyWhatIsShown()
    {
        RichEditBox editor;
        editor.resize(400, 400);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        constexpr int paragraphs = 200000;
        // Put in by setPlainText(), which is done when it returns, so there is no signal to wait
        // for here.
        editor.setPlainText(lines(paragraphs, QStringLiteral("A line of a long text, long enough to be wrapped in a narrower view.")));
        editor.setTextCursor(QTextCursor(editor.document()->findBlockByNumber(paragraphs / 2)));
        editor.centerCursor();
        editor.viewport()->repaint();
        const int top = editor.firstShownBlock().blockNumber();
        QVERIFY(editor.firstShownBlock().lineCount() > 1);

        editor.setLineWrapMode(QPlainTextEdit::NoWrap);
        editor.viewport()->repaint();
        QCOMPARE(editor.firstShownBlock().lineCount(), 1);
        QVERIFY(editor.horizontalScrollBar()->maximum() > 0);
        // The cursor was centred in wrapped text. With the wrapping off, each paragraph takes one
        // line and everything moves, and the cursor still has to be in view.
        QVERIFY(editor.viewport()->rect().contains(editor.cursorRect()));
        editor.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        editor.viewport()->repaint();
        QVERIFY(editor.firstShownBlock().lineCount() > 1);
        QCOMPARE(editor.horizontalScrollBar()->maximum(), 0);
        QVERIFY(editor.viewport()->rect().contains(editor.cursorRect()));
        // The top paragraph may shift, as the same number of paragraphs takes fewer lines
        // unwrapped and more when wrapped. The view has to stay near its place, not return to the
        // very same one.
        QVERIFY(std::abs(editor.firstShownBlock().blockNumber() - top) < 40);
        QVERIFY2(paragraphsWithLayout(editor.document()) < 1000, qPrintable(QString::number(paragraphsWithLayout(editor.document()))));
        QVERIFY(!PlainLayoutWidth::hasLayout(editor.document()->findBlockByNumber(paragraphs / 4)));
    }

    // Shortening the longest line of an unwrapped large text gives no layout object to the
    // paragraphs away from the view, and the sideways scroll range follows as in Qt's own editor.
    void editingTheLongestLineShouldLayOutOnlyWhatIsShown_data()
    {
        QTest::addColumn<int>("edit");
        QTest::newRow("a character taken off its end") << 0;
        QTest::newRow("the line cut short") << 1;
        QTest::newRow("the line taken out") << 2;
        QTest::newRow("the line cut short, then undone") << 3;
        QTest::newRow("the line cut short, then a longer one typed") << 4;
    }

    void editingTheLongestLineShouldLayOutOnlyWhatIsShown()
    {
        QFETCH(int, edit);
        constexpr int paragraphs = 100000;
        // The longest line is paragraph 1, near the top, with 100000 shorter ones below it. Once
        // it shrinks, the new greatest width has to come from the others, and measuring each of
        // them would lay them all out.
        const QString text = QStringLiteral("A short line.\nThe longest line of them all, by far the longest line of the text here.\n")
            + lines(paragraphs, QStringLiteral("A line of a long text."));
        RichEditBox ours;
        QPlainTextEdit qts;
        for (QPlainTextEdit* editor : { static_cast<QPlainTextEdit*>(&ours), &qts }) {
            // Set before the text goes in, so that neither editor is first laid out wrapped. The
            // function is not virtual, so through this pointer both take Qt's own.
            editor->setLineWrapMode(QPlainTextEdit::NoWrap);
            editor->resize(300, 400);
            editor->setPlainText(text);
            editor->show();
            QVERIFY(QTest::qWaitForWindowExposed(editor));
            editor->viewport()->repaint();
            QTextCursor cursor(editor->document()->findBlockByNumber(1));
            cursor.movePosition(QTextCursor::EndOfBlock);
            editor->setTextCursor(cursor);
        }
        QCOMPARE(ours.horizontalScrollBar()->maximum(), qts.horizontalScrollBar()->maximum());
        QVERIFY(ours.horizontalScrollBar()->maximum() > 0);

        for (QPlainTextEdit* editor : { static_cast<QPlainTextEdit*>(&ours), &qts }) {
            QTextCursor cursor = editor->textCursor();
            switch (edit) {
            case 0:
                QTest::keyClick(editor, Qt::Key_Backspace);
                break;
            case 1:
            case 3:
            case 4:
                cursor.movePosition(QTextCursor::StartOfBlock);
                // Keeps the first 20 characters and selects the rest of the line for deletion,
                // which leaves it shorter than the ordinary lines of 22 characters. The greatest
                // width then belongs to another line.
                cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 20);
                cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                editor->setTextCursor(cursor);
                QTest::keyClick(editor, Qt::Key_Delete);
                // Undo brings the longest line back, and the range has to grow again to what it
                // was, not stay at the width found after the cut.
                if (edit == 3)
                    editor->undo();
                if (edit == 4) {
                    // Moves to one of the ordinary lines and makes that the longest, so the range
                    // has to follow a line other than the one first known as the widest.
                    editor->moveCursor(QTextCursor::Down);
                    QTest::keyClicks(editor, QStringLiteral(" and now this line is the longest of them all by far"));
                }
                break;
            case 2:
                cursor.movePosition(QTextCursor::StartOfBlock);
                // The selection reaches the start of the next paragraph and so includes the break.
                // The whole paragraph goes, and the numbers of all those after it move down by
                // one.
                cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
                editor->setTextCursor(cursor);
                QTest::keyClick(editor, Qt::Key_Delete);
                break;
            }
            QCoreApplication::processEvents();
            editor->viewport()->repaint();
        }
        // The edits all lie within the first lines, so the first 300 characters are enough to see
        // that both editors received the same keys.
        QCOMPARE(ours.toPlainText().left(300), qts.toPlainText().left(300));
        QCOMPARE(ours.horizontalScrollBar()->maximum(), qts.horizontalScrollBar()->maximum());
        // Width and height both have to match: the width is that of the longest line, the height
        // the number of lines.
        QCOMPARE(ours.document()->documentLayout()->documentSize(), qts.document()->documentLayout()->documentSize());
        QVERIFY2(paragraphsWithLayout(ours.document()) < 1000, qPrintable(QString::number(paragraphsWithLayout(ours.document()))));
    }

    // An editor shown for the first time with a large text in it lays out what it shows, wrapped
    // or not, and nothing else.
    void aFirstShowShouldLayOutOnlyWhatIsShown_data()
    {
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("wrapped") << true;
        QTest::newRow("not wrapped") << false;
    }

    void aFirstShowShouldLayOutOnlyWhatIsShown()
    {
        QFETCH(bool, wrapped);
        RichEditBox editor;
        editor.setLineWrapMode(wrapped ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        editor.resize(600, 400);
        constexpr int paragraphs = 200000;
        editor.setPlainText(lines(paragraphs, QStringLiteral("A line of a long text, long enough to be wrapped in a narrower view.")));
        // Filling the hidden editor may already have made some layout objects. They are taken off
        // below, so that the bound of 200 is about showing the editor alone.
        const int before = paragraphsWithLayout(editor.document());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.viewport()->repaint();
        QVERIFY(editor.firstShownBlock().layout()->lineCount() > 0);
        QVERIFY2(paragraphsWithLayout(editor.document()) - before < 200, qPrintable(QString::number(paragraphsWithLayout(editor.document()) - before)));
        QVERIFY(!PlainLayoutWidth::hasLayout(editor.document()->findBlockByNumber(paragraphs / 2)));
        // The scroll range covers the whole text although nearly all of it has not been laid out:
        // paragraphs without lines of their own still count towards it.
        QCOMPARE(editor.verticalScrollBar()->maximum() > paragraphs / 2, true);
    }

    // The vertical bar shows as needed: for a text taller than the view, wrapped or not, and not
    // for a short one, also once a long text has been cut short.
    void verticalBarShouldShowAsNeeded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<bool>("shown");
        const QString longLines = lines(30000, QStringLiteral("A line of a long text, one of very many such lines."));
        QTest::newRow("long, wrapped") << longLines << true << true;
        QTest::newRow("many lines, not wrapped") << longLines << false << true;
        // A single line of 1 << 21 = 2097152 characters without wrapping is one line high. However
        // long the text, the vertical bar has nothing to scroll and must not show.
        QTest::newRow("one long line, not wrapped") << QString(1 << 21, QLatin1Char('w')) << false << false;
        QTest::newRow("short") << lines(4, QStringLiteral("A short text.")) << true << false;
    }

    void verticalBarShouldShowAsNeeded()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrapped);
        QFETCH(bool, shown);
        RichEditBox editor;
        editor.resize(600, 400);
        editor.setLineWrapMode(wrapped ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        editor.show();
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        editor.loadPlainText(text);
        QVERIFY(loaded.wait(60000));
        // Waits instead of checking at once, because a scroll bar is shown or hidden while the
        // events of the new layout are handled.
        QVERIFY(waitUntil([&] { return editor.verticalScrollBar()->isVisible() == shown; }, 10000));

        // Replaces everything by a few words in one edit. In the rows where the bar was shown it
        // has to go again; in the others it has to stay away.
        editor.selectAll();
        editor.textCursor().insertText(QStringLiteral("cut short"));
        QVERIFY(waitUntil([&] { return !editor.verticalScrollBar()->isVisible(); }, 10000));
    }

    // The memory of a large text goes back to the system with its editor, by the process's own
    // count of resident pages (bounds generous: other allocations come and go meanwhile).
    void memoryShouldGoBackWhenALargeTextGoes()
    {
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer's allocator keeps freed blocks in quarantine and returns pages on its
        // own schedule, so the process's resident count says nothing about the editor there.
        QSKIP("resident memory is the sanitizer allocator's, not the program's");
#endif
        // The second field of statm is the number of resident pages, counted here at 4096 bytes
        // each. If the file cannot be opened the result is -1, and the check on the first value
        // stops the test.
        const auto residentMB = [] {
            QFile statm(QStringLiteral("/proc/self/statm"));
            if (!statm.open(QIODevice::ReadOnly))
                return -1.0;
            return statm.readAll().split(' ').value(1).toDouble() * 4096.0 / 1e6;
        };
        const double before = residentMB();
        QVERIFY(before > 0);
        auto editor = std::make_unique<RichEditBox>();
        editor->resize(600, 400);
        editor->show();
        {
            QSignalSpy loaded(editor.get(), &RichEditBox::plainTextLoaded);
            editor->loadPlainText(lines(500000, QStringLiteral("A line of a large file that takes its room in memory.")));
            QVERIFY(loaded.wait(120000));
        }
        // Carries out pending deleteLater() calls, so that objects left over from the load are
        // gone and do not count as memory of the loaded text.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double loaded = residentMB();
        // Some 27 million characters: at least their UTF-16 is resident.
        QVERIFY2(loaded - before > 50, qPrintable(QStringLiteral("%1 MB, then %2 MB").arg(before).arg(loaded)));
        editor.reset();
        // At least three quarters of the growth has to go back. With 100 MB before and 300 MB
        // loaded, the process has to fall below 150 MB. It is polled for up to ten seconds, as
        // memory need not go back at the moment of the reset.
        QVERIFY2(waitUntil([&] { return residentMB() - before < (loaded - before) / 4; }, 10000),
                 qPrintable(QStringLiteral("%1 MB, loaded %2 MB, after %3 MB").arg(before).arg(loaded).arg(residentMB())));
    }

    // A screen reader reads the editor as editable text: its characters, formatted or not, the
    // caret where the cursor is and the selection as made, also in a large text.
    void assistiveTechnologyShouldReadTheTextTheCaretAndTheSelection_data()
    {
        QTest::addColumn<int>("paragraphs");
        QTest::newRow("a short text") << 3;
        QTest::newRow("a large text") << 100000;
    }

    void assistiveTechnologyShouldReadTheTextTheCaretAndTheSelection()
    {
        QFETCH(int, paragraphs);
        RichEditBox editor;
        editor.resize(600, 400);
        editor.show();
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        editor.loadPlainText(lines(paragraphs, QStringLiteral("Plain words and bold words.")));
        QVERIFY(loaded.wait(60000));
        // Characters 16 to 19 are the word "bold" of the first line. The text a reader gets below
        // has to run on across the change of format.
        setBold(&editor, 16, 20);
        // The interface belongs to Qt, which keeps it for as long as the editor lives, so it is
        // not deleted here.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&editor);
        QVERIFY(reader);
        QCOMPARE(reader->role(), QAccessible::EditableText);
        QAccessibleTextInterface* text = reader->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), editor.document()->characterCount() - 1);
        QCOMPARE(text->text(0, 27), QStringLiteral("Plain words and bold words."));
        QTextCursor cursor = editor.textCursor();
        // With 3 paragraphs this is paragraph 1, which starts at 28: 27 characters and a break
        // come before it. The selection then runs from 34 to 39, over "words".
        const int middle = editor.document()->findBlockByNumber(paragraphs / 2).position();
        cursor.setPosition(middle + 6);
        cursor.setPosition(middle + 11, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        // The caret is at the end of the selection where the cursor's position is, not at its
        // anchor.
        QCOMPARE(text->cursorPosition(), middle + 11);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(start, middle + 6);
        QCOMPARE(end, middle + 11);
        QCOMPARE(text->text(start, end), QStringLiteral("words"));
    }

    // A very long line keeps its shaped text, so that a blink of the cursor does not analyse
    // all of it again.
    void aVeryLongLineShouldKeepItsLayoutBetweenPaints()
    {
        RichEditBox editor;
        editor.resize(600, 400);
        editor.show();
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        editor.loadPlainText(QString(300000, QLatin1Char('w')) + QStringLiteral("\nshort"));
        QVERIFY(loaded.wait(30000));
        editor.viewport()->repaint();
        // Asked after a paint, since the cache must still be there once the line has been drawn.
        // The short line below goes without one: keeping shaped text for each paragraph of a large
        // document would cost memory for little gain.
        QVERIFY(editor.document()->firstBlock().layout()->cacheEnabled());
        QVERIFY(!editor.document()->lastBlock().layout()->cacheEnabled());
    }
};

ORVEL_TEST_MAIN(RichEditBoxTest)

#include "tst_rich_edit_box.moc"
