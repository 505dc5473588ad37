// SPDX-License-Identifier: GPL-3.0-or-later
// Writing comfortably in the editor page: the font and layout by document kind, redo on Ctrl+Y,
// the find and replace bar, the status line and the format buttons' checked state.
#include "support/EditorTestSupport.h"

#include "editor/DocumentKind.h"
#include "editor/FindBar.h"
#include "editor/MatchCounter.h"
#include "editor/StatusLine.h"
#include "editor/TextSearch.h"
#include "import/OpenTextFile.h"
#include "editor/SaveFileTypes.h"
#include "editor/TypePage.h"
#include "pages/types/PageTypes.h"

#include "platform/controls/Button.h"
#include "platform/text/TextCharacterFormat.h"
#include "platform/text/TextRange.h"
#include "platform/shell/Frame.h"
#include "platform/controls/Image.h"
#include "platform/shell/Window.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QFontMetricsF>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>

using namespace platform;
using namespace editor_testing;
using Orvel_2_5::DocumentKind;
using Orvel_2_5::FindBar;
using Orvel_2_5::TextSearch;
using Orvel_2_5::TypePage;
using testing_support::waitUntil;

namespace {

// Merges format into the characters from start to end of document.
void mergeFormat(QTextDocument* document, int start, int end, const QTextCharFormat& format)
{
    // The cursor is a separate one on the document, so the editor's own selection stays where it
    // is. mergeCharFormat() changes only the properties set in format: merging a wave underline
    // into bold text leaves it bold.
    QTextCursor range(document);
    range.setPosition(start);
    range.setPosition(end, QTextCursor::KeepAnchor);
    range.mergeCharFormat(format);
}

} // namespace

// Each test drives the real editor page in the app's window with keys, clicks and direct calls,
// then checks what the editor, find bar, status line and buttons show. Much of that is updated
// from the event loop, so such results are waited for and not compared at once. Qt Test runs the
// private slots as tests and pairs a slot named with _data with the test of the same name, running
// it once per row.
class WritingTest : public QObject, private EditorPageFixture {
    Q_OBJECT

private:
    FindBar* findBar() const { return page_->findBar(); }
    // The bar's widgets are found by object name. findChild() returns null when no widget has the
    // name, so a rename in the bar has to be repeated here.
    QLineEdit* findField() const { return findBar()->findChild<QLineEdit*>(QStringLiteral("FindText")); }
    QLineEdit* replaceField() const { return findBar()->findChild<QLineEdit*>(QStringLiteral("ReplaceText")); }
    QCheckBox* checkBox(const char* name) const { return findBar()->findChild<QCheckBox*>(QLatin1String(name)); }

    // Puts text in the editor as typed paragraphs would be, the cursor at the start.
    void setText(const QString& text)
    {
        // setPlainText() also clears the undo history, so an undo in a test cannot go back beyond
        // the text set here.
        editor()->setPlainText(text);
        // With the cursor at the start, the first match chosen while a pattern is typed is the
        // first in the text.
        editor()->moveCursor(QTextCursor::Start);
    }

    // Opens the find bar with its keys and types pattern into it.
    void openFind(const QString& pattern, bool withReplace = false)
    {
        // The shortcut is sent to the editor, as it would be by someone writing: Ctrl+F for
        // finding, Ctrl+H for the replace row as well.
        editor()->setFocus();
        QTest::keyClick(editor(), withReplace ? Qt::Key_H : Qt::Key_F, Qt::ControlModifier);
        QVERIFY(findBar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), findField());
        // The field may still hold an earlier pattern. Selecting it makes the first typed
        // character replace it, where otherwise the new pattern would be added to the old.
        findField()->selectAll();
        QTest::keyClicks(findField(), pattern);
    }

    // The ends come in document order whichever way the selection was made, and are equal when
    // nothing is selected.
    QPair<int, int> selection() const
    {
        return { editor()->textCursor().selectionStart(), editor()->textCursor().selectionEnd() };
    }

    // QFontInfo gives the family really used. A generic or missing family and the one it resolves
    // to then compare equal, which the names in the QFonts may not.
    static QString familyOf(const QFont& font) { return QFontInfo(font).family(); }

    // A failed check ends this helper and marks the test as failed, but the test that called it
    // may go on with its next line.
    void verifyShownAs(DocumentKind::Kind kind)
    {
        const QFont expected = QFontDatabase::systemFont(kind == DocumentKind::Source ? QFontDatabase::FixedFont
                                                                                    : QFontDatabase::GeneralFont);
        QCOMPARE(familyOf(editor()->font()), familyOf(expected));
        QCOMPARE(editor()->font().pointSizeF(), expected.pointSizeF());
        // The text is laid out with the document's default font, so that has to change together
        // with the widget's font.
        QCOMPARE(editor()->document()->defaultFont().family(), expected.family());
        QCOMPARE(editor()->lineWrapMode(), kind == DocumentKind::Source ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }

private Q_SLOTS:
    // Runs once before all tests, so they share one running app and one window. What a test leaves
    // behind is for cleanup() to undo.
    void initTestCase() { testing_support::launchApp(); }
    void init()
    {
        // Focus is part of what is tested: QApplication::focusWidget() is null while no window of
        // the app is active, and the focus checks would then fail for no fault of the editor.
        Window::Current()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window::Current()));
        QVERIFY(showEditor());
        QVERIFY(waitUntil([&] { return page_->isVisible(); }));
    }

    void cleanup()
    {
        cleanUpAfterEditorTest();
    }

    // --- Text -------------------------------------------------------------------------------

    void everyOpenAndSaveTypeButPlainTextShouldBeSource()
    {
        // The types come from the app's own open and save lists, so a type added to either is
        // tested without a change here. One that is in both is merely tested twice.
        QStringList types = Orvel_2_5::textimport::openableFileTypes();
        for (const Orvel_2_5::SaveFileType& type : Orvel_2_5::saveFileTypes())
            types.append(QLatin1String(type.extension));
        // Without this check the loop could pass with no prose type among the names at all.
        QVERIFY(types.contains(QStringLiteral(".txt")));
        for (const QString& type : types) {
            const DocumentKind::Kind expected = type == QLatin1String(".txt") ? DocumentKind::Prose : DocumentKind::Source;
            QCOMPARE(DocumentKind::forFileName(QStringLiteral("/home/me/file") + type).kind(), expected);
            // The kind must not depend on the case of the extension, nor on a folder before the
            // name.
            QCOMPARE(DocumentKind::forFileName(QStringLiteral("FILE") + type.toUpper()).kind(), expected);
        }
    }

    void otherNamesShouldBeProse_data()
    {
        QTest::addColumn<QString>("fileName");
        // A new document has no file yet, so its name is a null string.
        QTest::newRow("a new document") << QString();
        QTest::newRow("no extension") << QStringLiteral("README");
        // This row holds only while neither list offers the type. Once one does, the test above
        // expects it to be source and this row has to go.
        QTest::newRow("a type no dialog offers") << QStringLiteral("notes.md");
        // Here ".py" belongs to the folder. The file itself is "notes", without an extension.
        QTest::newRow("a source name in a folder") << QStringLiteral("/tmp/main.py/notes");
        // The last extension decides, so this is a .txt file.
        QTest::newRow("source then text") << QStringLiteral("script.py.txt");
    }

    void otherNamesShouldBeProse()
    {
        QFETCH(QString, fileName);
        QCOMPARE(DocumentKind::forFileName(fileName).kind(), DocumentKind::Prose);
    }

    void aNewDocumentShouldBeShownAsProse()
    {
        // init() has just shown the editor without a file, so nothing here needs to set the kind.
        verifyShownAs(DocumentKind::Prose);
        // Prose measures its tab stop in spaces. The source test measures in "x", which in a
        // fixed-width font is as wide as any other ordinary letter.
        const qreal space = QFontMetricsF(editor()->font()).horizontalAdvance(QLatin1Char(' '));
        QCOMPARE(editor()->tabStopDistance(), 4 * space);
    }

    void aSourceDocumentShouldBeFixedWidthUnwrappedWithTabsOfFourCharacters()
    {
        // Applies the kind from the name alone, without saving or opening a file.
        page_->applyDocumentKind(QStringLiteral("main.cc"));
        verifyShownAs(DocumentKind::Source);
        const QFontMetricsF metrics(editor()->font());
        QCOMPARE(editor()->tabStopDistance(), 4 * metrics.horizontalAdvance(QLatin1Char('x')));

        // A tab ends where four characters do.
        editor()->setPlainText(QStringLiteral("\tx\nabcdx"));
        QTextBlock first = editor()->document()->firstBlock();
        QTextBlock second = first.next();
        // Cursor position 1 is just after the tab and position 4 just after "abcd", so both are
        // the left edge of the "x" that follows. They are rounded because widths in fractions of a
        // pixel may differ slightly.
        const qreal afterTab = first.layout()->lineAt(0).cursorToX(1);
        const qreal afterFour = second.layout()->lineAt(0).cursorToX(4);
        QCOMPARE(qRound(afterTab), qRound(afterFour));

        // A long line is scrolled to, not wrapped.
        editor()->setPlainText(QString(5000, QLatin1Char('x')));
        // The scroll range follows the layout, so it is waited for. The line count then shows that
        // the range comes from one long line.
        QVERIFY(waitUntil([&] { return editor()->horizontalScrollBar()->maximum() > 0; }));
        QCOMPARE(editor()->document()->firstBlock().layout()->lineCount(), 1);

        page_->applyDocumentKind(QStringLiteral("notes.txt"));
        verifyShownAs(DocumentKind::Prose);
        // The 5000 letters have no space to break at, so the range gets back to 0 only if the line
        // is also broken within a word.
        QVERIFY(waitUntil([&] { return editor()->horizontalScrollBar()->maximum() == 0; }));
    }

    void savingAsASourceTypeShouldShowTheTextAsSource()
    {
        type(editor(), QStringLiteral("print(1)"));
        saveAs(QStringLiteral("script.py"));
        // Saving ends later than the call, and the wrap mode is the sign that the new kind has
        // been applied. Only then can the fonts be compared.
        QVERIFY(waitUntil([&] { return editor()->lineWrapMode() == QPlainTextEdit::NoWrap; }, 20000));
        verifyShownAs(DocumentKind::Source);
        // Changing how the text is shown must not change the text.
        QCOMPARE(textOf(editor()), QStringLiteral("print(1)"));
    }

    void anOpenedFileShouldBeShownAsItsKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("source") << QStringLiteral("tool.rs") << int(DocumentKind::Source);
        QTest::newRow("plain text") << QStringLiteral("notes.txt") << int(DocumentKind::Prose);
    }

    void anOpenedFileShouldBeShownAsItsKind()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        const QString path = QDir(documentsFolder()).absoluteFilePath(name);
        // The page is given the path together with its text, and the test itself writes no such
        // file.
        QVERIFY(showEditor(QVariant::fromValue(Orvel_2_5::textimport::TextFile { path, QStringLiteral("fn main() {}\n") })));
        // The page takes the file over some time after it is shown. Checking earlier could find
        // the look of an empty new document, which for the prose row would pass without testing
        // anything.
        QTRY_COMPARE_WITH_TIMEOUT(page_->documentFile(), path, 20000);
        verifyShownAs(DocumentKind::Kind(kind));
    }

    void ctrlYShouldRedo()
    {
        editor()->setFocus();
        type(editor(), QStringLiteral("abc"));
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        // The three typed letters are one step of undo, so a single Ctrl+Z empties the text.
        QCOMPARE(textOf(editor()), QString());
        QTest::keyClick(editor(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(textOf(editor()), QStringLiteral("abc"));
        // Nothing left to redo: the key does nothing else.
        QTest::keyClick(editor(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(textOf(editor()), QStringLiteral("abc"));
    }

    // --- Find and replace --------------------------------------------------------------------

    void searchShouldFindAndCountTheSameMatches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<QList<int>>("matches");
        // Positions count UTF-16 units, with one for the paragraph break (20) and one for the line
        // separator (29). "concat" starts at 8, so its "cat" is at 11.
        const QString text = QStringLiteral("Cat cat concat cat_x\ncat. CAT\u2028cat");
        QTest::newRow("any case, anywhere") << text << QStringLiteral("cat") << false << false << QList<int> { 0, 4, 11, 15, 21, 26, 30 };
        QTest::newRow("matching case") << text << QStringLiteral("cat") << true << false << QList<int> { 4, 11, 15, 21, 30 };
        // Position 11 drops out because a letter comes before it, and 15 because the underscore
        // after it is a word character. 21 and 30 stay: a paragraph break and a line separator
        // both end a word.
        QTest::newRow("whole words") << text << QStringLiteral("cat") << false << true << QList<int> { 0, 4, 21, 26, 30 };
        QTest::newRow("whole words, matching case") << text << QStringLiteral("CAT") << true << true << QList<int> { 26 };
        QTest::newRow("none found") << text << QStringLiteral("dog") << false << false << QList<int> {};
        // The search goes on from the end of a match, so the "aa" at 1 is not found. Four letters
        // split evenly into pairs, which lets both directions agree on 0 and 2.
        QTest::newRow("no overlaps") << QStringLiteral("aaaa") << QStringLiteral("aa") << false << false << QList<int> { 0, 2 };
        QTest::newRow("an empty pattern") << text << QString() << false << false << QList<int> {};
        // The emoji takes two units, so the first is at 1 and the second at 5. The first touches
        // "x" and "y" and is no whole word.
        QTest::newRow("beyond the BMP") << QStringLiteral("x\U0001F600y \U0001F600") << QStringLiteral("\U0001F600") << false << true
                                        << QList<int> { 5 };
        // The "caf" at 0 is followed by the single character é, and the one at 9 by "e" with a
        // combining accent. Only the one at 5 stands alone.
        QTest::newRow("accented letters are word characters") << QStringLiteral("caf\u00e9 caf cafe\u0301")
                                                               << QStringLiteral("caf") << false << true << QList<int> { 5 };
    }

    void searchShouldFindAndCountTheSameMatches()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWords);
        QFETCH(QList<int>, matches);
        setText(text);
        const TextSearch search(pattern, { matchCase, wholeWords });
        QTextDocument& document = *editor()->document();

        QList<int> forward;
        // Each search starts at the end of the match before. A null cursor ends the loop, at once
        // for an empty pattern.
        for (QTextCursor found = search.find(document, 0, false, false); !found.isNull();
             found = search.find(document, found.selectionEnd(), false, false)) {
            // A match as long as the pattern is never empty, so the loop is sure to move forward.
            QCOMPARE(found.selectedText().size(), pattern.size());
            // find() and isMatchAt() have to agree on what a match is, word limits and case
            // included.
            QVERIFY(search.isMatchAt(document, found.selectionStart(), found.selectionEnd()));
            forward.append(found.selectionStart());
        }
        QCOMPARE(forward, matches);

        QList<int> backward;
        // characterCount() includes the final paragraph separator, so one less is the last
        // position a cursor can have. Going back from the start of each match and prepending gives
        // the same rising order as the forward list.
        for (QTextCursor found = search.find(document, document.characterCount() - 1, true, false); !found.isNull();
             found = search.find(document, found.selectionStart(), true, false))
            backward.prepend(found.selectionStart());
        QCOMPARE(backward, matches);

        Orvel_2_5::MatchCounter counter(&document);
        counter.start(search);
        // For an empty pattern the test does not wait for the counter to report an end. The count
        // still has to be 0.
        QTRY_VERIFY_WITH_TIMEOUT(counter.isFinished() || pattern.isEmpty(), 20000);
        QCOMPARE(counter.count(), int(matches.size()));
    }

    void findKeysShouldGoBothWaysAndWrapAround()
    {
        setText(QStringLiteral("one two one\nthree one"));
        openFind(QStringLiteral("one"));
        // The matches are at 0, 8 and 18. The break after the second "one" takes a position too,
        // so "three" starts at 12.
        QTRY_COMPARE_WITH_TIMEOUT(findBar()->countText(), QStringLiteral("3 matches"), 20000);
        // Typing the pattern has selected the first match already.
        QCOMPARE(selection(), qMakePair(0, 3));
        QTest::keyClick(findField(), Qt::Key_Return);
        QCOMPARE(selection(), qMakePair(8, 11));
        QTest::keyClick(findField(), Qt::Key_Return);
        QCOMPARE(selection(), qMakePair(18, 21));
        QTest::keyClick(findField(), Qt::Key_Return);
        QCOMPARE(selection(), qMakePair(0, 3)); // around from the end
        QTest::keyClick(findField(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(selection(), qMakePair(18, 21)); // around from the start
        QTest::keyClick(findField(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(selection(), qMakePair(8, 11));
        // The focus stays in the pattern while the matches are selected in the text.
        QCOMPARE(QApplication::focusWidget(), findField());

        // Closing the bar gives the focus back to the text and leaves the last match selected, so
        // writing goes on from there.
        QTest::keyClick(findField(), Qt::Key_Escape);
        QVERIFY(!findBar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), editor());
        QCOMPARE(selection(), qMakePair(8, 11));
    }

    void theCountShouldFollowTheOptionsAndTheText()
    {
        setText(QStringLiteral("Word word sword"));
        openFind(QStringLiteral("word"));
        // "Word", "word" and the end of "sword" match. Matching case drops the first, and whole
        // words then drops "sword", leaving one.
        QTRY_COMPARE_WITH_TIMEOUT(findBar()->countText(), QStringLiteral("3 matches"), 20000);
        checkBox("MatchCase")->click();
        QTRY_COMPARE_WITH_TIMEOUT(findBar()->countText(), QStringLiteral("2 matches"), 20000);
        checkBox("WholeWords")->click();
        QTRY_COMPARE_WITH_TIMEOUT(findBar()->countText(), QStringLiteral("1 match"), 20000);
        editor()->moveCursor(QTextCursor::End);
        // The text changes while the bar is open and without a new search, so the count has to
        // follow the document. The space before the word keeps it apart from "sword".
        editor()->insertPlainText(QStringLiteral(" word"));
        QTRY_COMPARE_WITH_TIMEOUT(findBar()->countText(), QStringLiteral("2 matches"), 20000);
        findField()->setText(QStringLiteral("absent"));
        QTRY_COMPARE_WITH_TIMEOUT(findBar()->countText(), QStringLiteral("No matches"), 20000);
        // Taken after the count has settled, because changing the pattern may itself move the
        // selection. What is tested is that Enter leaves it alone when nothing matches.
        const QPair<int, int> before = selection();
        QTest::keyClick(findField(), Qt::Key_Return);
        QCOMPARE(selection(), before);
        QCOMPARE(findBar()->countText(), QStringLiteral("No matches"));
    }

    void tabShouldGoThroughTheBarAndOnToTheText()
    {
        // The replace row has to be open, or its widgets would be hidden and left out of the list.
        openFind(QStringLiteral("x"), true);
        QStringList order;
        for (QWidget* w = findField(); w != editor(); w = w->nextInFocusChain()) {
            // The focus chain also holds hidden widgets and ones that Tab passes over, which are
            // not stops. A stop without an object name is listed by its class, so that a failure
            // shows what it was.
            if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
                order.append(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
            // The focus chain is a ring. If the editor were not in it the loop would never end,
            // but each round adds the find field again until this limit is reached.
            QVERIFY2(order.size() < 40, "the text never came after the bar");
        }
        // The close button belongs to the first row, so it comes before the replace field.
        QCOMPARE(order, texts({ "FindText", "FindPrevious", "FindNext", "MatchCase", "WholeWords", "RegularExpression", "CloseFind", "ReplaceText",
                                "Replace", "ReplaceAll" }));
    }

    void ctrlFShouldTakeThePatternFromASelectionWithinAParagraph()
    {
        setText(QStringLiteral("alpha beta\ngamma"));
        // Positions 6 to 10 are "beta". The later selection from 2 to 13 crosses the paragraph
        // break at 10.
        select(editor(), 6, 10);
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(findField()->text(), QStringLiteral("beta"));
        QTest::keyClick(findField(), Qt::Key_Escape);
        // Across paragraphs the pattern stays as it was.
        select(editor(), 2, 13);
        QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(findField()->text(), QStringLiteral("beta"));
        QVERIFY(!replaceField()->isVisible());
        // Ctrl+H from the pattern adds the replace row and edits nothing.
        QTest::keyClick(findField(), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(replaceField()->isVisible());
        QCOMPARE(findField()->text(), QStringLiteral("beta"));
        // textOf() gives the paragraph break as \r. The whole text is compared because a Ctrl+H
        // that reached the editor as an edit would show here.
        QCOMPARE(textOf(editor()), QStringLiteral("alpha beta\rgamma"));
    }

    void replaceAllShouldBeOneStepOfUndoAndKeepTheFormats()
    {
        setText(QStringLiteral("red fish, red fish\nred"));
        // The second "red" is bold: its replacement is too.
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        // The first "red" is at 0, the second from 10 to 13 and the third after the paragraph
        // break at 19.
        mergeFormat(editor()->document(), 10, 13, format);

        openFind(QStringLiteral("red"), true);
        QVERIFY(replaceField()->isVisible());
        QTest::keyClicks(replaceField(), QStringLiteral("blue"));
        QCOMPARE(findBar()->replaceAll(), 3);
        QCOMPARE(page_->statusLine()->message(), QStringLiteral("Replaced 3 matches"));
        QCOMPARE(textOf(editor()), QStringLiteral("blue fish, blue fish\rblue"));
        // Each replacement is one letter longer, so the second "blue" runs from 11 to 14. Checking
        // its first and last letters shows that the added letter is bold as well.
        QCOMPARE(formatAt(editor()->document(), 11).fontWeight(), int(QFont::Bold));
        QCOMPARE(formatAt(editor()->document(), 14).fontWeight(), int(QFont::Bold));
        QVERIFY(formatAt(editor()->document(), 0).fontWeight() < QFont::Bold);
        QTRY_COMPARE_WITH_TIMEOUT(findBar()->countText(), QStringLiteral("No matches"), 20000);

        // A single undo has to bring back all three matches, and a single redo to replace them
        // again.
        editor()->undo();
        QCOMPARE(textOf(editor()), QStringLiteral("red fish, red fish\rred"));
        editor()->redo();
        QCOMPARE(textOf(editor()), QStringLiteral("blue fish, blue fish\rblue"));
        // "blue" does not contain the pattern, so a second run finds nothing and returns 0.
        QCOMPARE(findBar()->replaceAll(), 0);
    }

    void replaceShouldReplaceTheSelectedMatchAndMoveOn()
    {
        setText(QStringLiteral("a-b a-b a-b"));
        openFind(QStringLiteral("a-b"), true);
        QTest::keyClicks(replaceField(), QStringLiteral("X"));
        // Typing the pattern selected the first match; pressing Enter replaces it.
        QCOMPARE(textOf(editor()), QStringLiteral("a-b a-b a-b"));
        QCOMPARE(selection(), qMakePair(0, 3));
        QTest::keyClick(replaceField(), Qt::Key_Return);
        QCOMPARE(textOf(editor()), QStringLiteral("X a-b a-b"));
        // The text is now two characters shorter, so the next match, once at 4, is at 2.
        QCOMPARE(selection(), qMakePair(2, 5));
        QTest::mouseClick(findBar()->findChild<QPushButton*>(QStringLiteral("Replace")), Qt::LeftButton);
        QCOMPARE(textOf(editor()), QStringLiteral("X X a-b"));
        // Replacing one at a time makes a step of undo for each match: only the second comes back.
        editor()->undo();
        QCOMPARE(textOf(editor()), QStringLiteral("X a-b a-b"));
    }

    void aLargeDocumentShouldBeCountedInSlices()
    {
        QString text;
        // "the" is in each line twice, which gives 400000 matches in about 8.8 million characters.
        const QString line = QStringLiteral("the quick brown fox jumps over the lazy dog\n");
        const int lines = 200000;
        text.reserve(line.size() * lines);
        for (int i = 0; i < lines; ++i)
            text += line;
        setText(text);
        Orvel_2_5::MatchCounter counter(editor()->document());
        QList<bool> finishedFlags;
        // Connected before start(), so that no report is missed.
        connect(&counter, &Orvel_2_5::MatchCounter::countChanged, this, [&](int, bool finished) { finishedFlags.append(finished); });
        counter.start(TextSearch(QStringLiteral("the"), {}));
        // start() returns before anything is counted; the count comes from the event loop.
        QCOMPARE(counter.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(counter.isFinished(), 60000);
        QCOMPARE(counter.count(), 2 * lines);
        QVERIFY2(finishedFlags.size() > 1, "the whole count was done in one turn of the event loop");
        // The end is reported exactly once, so a listener can act on it without guarding against a
        // repeat.
        QCOMPARE(finishedFlags.count(true), 1);
    }

    // --- Status line -------------------------------------------------------------------------

    void theStatusLineShouldShowTheLineAndColumn_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        // "ab" / "c<line break>de" / "x<emoji>y" / "" as paragraphs.
        QTest::newRow("the start") << 0 << QStringLiteral("Line 1, Column 1");
        QTest::newRow("end of the first line") << 2 << QStringLiteral("Line 1, Column 3");
        QTest::newRow("start of the second paragraph") << 3 << QStringLiteral("Line 2, Column 1");
        QTest::newRow("after a line break") << 5 << QStringLiteral("Line 3, Column 1");
        QTest::newRow("within the line after it") << 6 << QStringLiteral("Line 3, Column 2");
        // The third paragraph starts at 8: "x" is at 8, the emoji at 9 and 10, "y" at 11. The
        // column counts the emoji once, so position 11 is column 3 and not 4.
        QTest::newRow("after a character beyond the BMP") << 11 << QStringLiteral("Line 4, Column 3");
        QTest::newRow("an empty last paragraph") << 13 << QStringLiteral("Line 5, Column 1");
    }

    void theStatusLineShouldShowTheLineAndColumn()
    {
        QFETCH(int, position);
        QFETCH(QString, expected);
        editor()->setFocus();
        // The \v gives the line break inside the second paragraph, and the last \n an empty fifth
        // line.
        type(editor(), QStringLiteral("ab\nc\vde\nx\U0001F600y\n"));
        QTextCursor cursor(editor()->document());
        cursor.setPosition(position);
        editor()->setTextCursor(cursor);
        auto* shown = page_->statusLine()->findChild<QLabel*>(QStringLiteral("CursorPosition"));
        QVERIFY(shown);
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), expected, 20000);
        QVERIFY(page_->statusLine()->isVisible());
        // bottom() is the last row of pixels inside the editor, so a status line directly below it
        // starts one further down.
        QVERIFY(page_->statusLine()->geometry().top() >= editor()->geometry().bottom());
    }

    void theStatusLineShouldFollowTyping()
    {
        editor()->setFocus();
        type(editor(), QStringLiteral("abc\nd"));
        QTRY_COMPARE_WITH_TIMEOUT(page_->statusLine()->positionText(), QStringLiteral("Line 2, Column 2"), 20000);
        auto* shown = page_->statusLine()->findChild<QLabel*>(QStringLiteral("CursorPosition"));
        // The label is waited for separately, because the text reported by positionText() need not
        // be on the screen yet.
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QStringLiteral("Line 2, Column 2"), 20000);
        // Up keeps the column: from after the "d" to after the "a".
        QTest::keyClick(editor(), Qt::Key_Up);
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QStringLiteral("Line 1, Column 2"), 20000);
    }

    void aMessageShouldShowUntilItsTimeIsUp()
    {
        Orvel_2_5::StatusLine* line = page_->statusLine();
        line->showMessage(QStringLiteral("Saved to notes.txt"), 0);
        QCOMPARE(line->message(), QStringLiteral("Saved to notes.txt"));
        QCOMPARE(line->findChild<QLabel*>(QStringLiteral("StatusMessage"))->text(), QStringLiteral("Saved to notes.txt"));
        line->showMessage(QStringLiteral("Saved again"), 50);
        QCOMPARE(line->message(), QStringLiteral("Saved again"));
        // With a time given, the message has to go by itself, leaving an empty text.
        QTRY_COMPARE_WITH_TIMEOUT(line->message(), QString(), 20000);
        line->showMessage(QStringLiteral("stays"), 0);
        // The event loop does not turn between these calls, so no timer can be what empties the
        // message.
        line->clearMessage();
        QCOMPARE(line->message(), QString());
        // The line only shows things, so neither Tab nor a click may take the focus to it.
        QCOMPARE(line->focusPolicy(), Qt::NoFocus);
    }

    // --- Format buttons ----------------------------------------------------------------------

    void formatButtonsShouldShowTheSelectionsState_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("checked");
        // "plain BOLD mixed" with "BOLD" (6..10) in all four formats and "mi" (11..13) too,
        // underlined with a wave at 16..17.
        for (const char* name : { "BoldButton", "ItalicButton", "UnderlineButton", "StrikethroughButton" }) {
            const QString b = QLatin1String(name);
            // "BOLD" is 6 to 10. The row after it has the anchor at 10 and the cursor at 6, which
            // must read the same.
            QTest::addRow("%s, uniformly on", name) << b << 6 << 10 << true;
            QTest::addRow("%s, uniformly on, selected backwards", name) << b << 10 << 6 << true;
            QTest::addRow("%s, uniformly off", name) << b << 0 << 5 << false;
            // From 8 to 16 is "LD mixed", only partly formatted. A button is checked only when the
            // whole selection has the format.
            QTest::addRow("%s, mixed", name) << b << 8 << 16 << false;
            QTest::addRow("%s, cursor inside on", name) << b << 8 << 8 << true;
            QTest::addRow("%s, cursor inside off", name) << b << 2 << 2 << false;
        }
        QTest::newRow("a wave underline is not the command's underline") << QStringLiteral("UnderlineButton") << 16 << 17 << false;
    }

    void formatButtonsShouldShowTheSelectionsState()
    {
        QFETCH(QString, button);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, checked);
        setText(QStringLiteral("plain BOLD mixed"));
        QTextCharFormat all;
        all.setFontWeight(QFont::Bold);
        all.setFontItalic(true);
        all.setFontStrikeOut(true);
        all.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        mergeFormat(editor()->document(), 6, 10, all);
        mergeFormat(editor()->document(), 11, 13, all);
        QTextCharFormat waved;
        waved.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mergeFormat(editor()->document(), 16, 17, waved);

        select(editor(), from, to);
        // The fetched variable button hides the fixture's method of that name, hence this->.
        Button* shown = this->button(button);
        QVERIFY(shown->isCheckable());
        QTRY_COMPARE_WITH_TIMEOUT(shown->isChecked(), checked, 20000);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown);
        QVERIFY(accessible);
        // A checkable button must still be announced as a button, with its state in checkable and
        // checked, and not turn into a check box.
        QCOMPARE(accessible->role(), QAccessible::Button);
        QVERIFY(accessible->state().checkable);
        QCOMPARE(bool(accessible->state().checked), checked);

        // The cursor moving on to plain text clears it.
        select(editor(), 1, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!shown->isChecked(), 20000);
    }

    // A very large selection is read a piece per turn of the event loop and reads as all of it
    // read at once; a change while a read runs starts it again, so that a part read before the
    // change does not count.
    void formatButtonsShouldReadALargeSelectionInPiecesAndAfresh()
    {
        Button* bold = button(QStringLiteral("BoldButton"));
        // Set up before the load starts, so that the signal cannot come too early to be seen.
        QSignalSpy loaded(editor(), &RichEditBox::plainTextLoaded);
        editor()->loadPlainText(lines(200000, QStringLiteral("A line of a selection too large to be read in one turn of the event loop.")));
        QVERIFY(loaded.wait(60000));
        editor()->selectAll();
        QTest::mouseClick(bold, Qt::LeftButton);
        // Formatting this much text is itself done in pieces. The button is only compared once the
        // edit has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!editor()->hasPendingEdit(), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(bold->isChecked(), 30000);
        // Laid out to the end, so that the changes below are quick.
        editor()->document()->documentLayout()->documentSize();

        const int end = editor()->document()->characterCount() - 1;
        QTextCharFormat plain;
        plain.setFontWeight(QFont::Normal);
        QTextCharFormat heavy;
        heavy.setFontWeight(QFont::Bold);
        // The last character plain: a read of the whole selection starts and gets under way.
        mergeFormat(editor()->document(), end - 1, end, plain);
        // Two turns let the read begin at the front, where everything is still bold. Many more
        // could let it finish, and there would be no read left to interrupt.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Now the last one bold again and the first one plain, where the read has been already.
        mergeFormat(editor()->document(), end - 1, end, heavy);
        // The interrupted read has seen the first character as bold, and the last is bold again.
        // If its first part were kept, the whole selection would seem bold.
        mergeFormat(editor()->document(), 0, 1, plain);
        QTRY_VERIFY_WITH_TIMEOUT(!bold->isChecked(), 30000);
        // The button may have been unchecked before the new read ended. Waiting and looking again
        // catches a late result from the old read that would check it.
        QTest::qWait(200);
        QVERIFY(!bold->isChecked());
        // The selection's own format is asked as well. Undefined stands for a mixed selection, so
        // button and text agree.
        QCOMPARE(editor()->Document()->Selection()->CharacterFormat()->Bold(), FormatEffect::Undefined);

        // And bold throughout again.
        mergeFormat(editor()->document(), 0, 1, heavy);
        QTRY_VERIFY_WITH_TIMEOUT(bold->isChecked(), 30000);
    }

    void aClickShouldRunTheCommandAndShowWhatItMade_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* name : { "BoldButton", "ItalicButton", "UnderlineButton", "StrikethroughButton" })
            QTest::newRow(name) << QString(QLatin1String(name));
    }

    void aClickShouldRunTheCommandAndShowWhatItMade()
    {
        QFETCH(QString, button);
        Button* shown = this->button(button);
        setText(QStringLiteral("abcdef"));
        // The insertion point: the click sets the format of what is typed next.
        select(editor(), 3, 3);
        QTest::mouseClick(shown, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shown->isChecked(), 20000);
        // The typed X takes the format set at the insertion point and ends up from 3 to 4 in
        // "abcXdef".
        type(editor(), QStringLiteral("X"));
        QTRY_VERIFY_WITH_TIMEOUT(shown->isChecked(), 20000);
        select(editor(), 1, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!shown->isChecked(), 20000);
        select(editor(), 3, 4);
        QTRY_VERIFY_WITH_TIMEOUT(shown->isChecked(), 20000);

        // A mixed selection is switched on by the click, and shows so.
        select(editor(), 2, 5);
        QTRY_VERIFY_WITH_TIMEOUT(!shown->isChecked(), 20000);
        // A checkable button toggles itself when clicked, so the state after the click must be set
        // from the text. Going from mixed to on, both would look alike, which is why a second
        // click follows.
        QTest::mouseClick(shown, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shown->isChecked(), 20000);
        // The second click switches it off: the button follows, not its own toggle.
        QTest::mouseClick(shown, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!shown->isChecked(), 20000);
        // The clicks have changed formats only, and X is the one character added.
        QCOMPARE(textOf(editor()), QStringLiteral("abcXdef"));

        // Assistive technology's press runs the command as a click does.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown);
        QVERIFY(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY_WITH_TIMEOUT(shown->isChecked(), 20000);
        QVERIFY(accessible->state().checked);
        // Toggling through accessibility has to change the text's format too, and not just the
        // button's mark.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_VERIFY_WITH_TIMEOUT(!shown->isChecked(), 20000);

        // The editor's own keys change the format: the button follows them too.
        if (button != QLatin1String("StrikethroughButton")) {
            const Qt::Key key = button == QLatin1String("BoldButton") ? Qt::Key_B : button == QLatin1String("ItalicButton") ? Qt::Key_I : Qt::Key_U;
            QTest::keyClick(editor(), key, Qt::ControlModifier);
            QTRY_VERIFY_WITH_TIMEOUT(shown->isChecked(), 20000);
            // The selection is still "cXd". Undo takes back only the key's format change, and the
            // button has to follow that as well.
            editor()->undo();
            QTRY_VERIFY_WITH_TIMEOUT(!shown->isChecked(), 20000);
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the .moc file has to be included after it,
// or its meta-object would be missing when linking.
ORVEL_TEST_MAIN(WritingTest)
#include "tst_writing.moc"
