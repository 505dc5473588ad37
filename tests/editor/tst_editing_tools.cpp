// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's tools beside typing: going to a line, zoom, the bracket pair at the cursor, find
// as you type with its marks and regular expressions, the menu and its keys, PDF, and formatting
// that no text file keeps.
#include "support/EditorTestSupport.h"
#include "support/LookTestSupport.h"
#include "support/QtTestMain.h"

#include "editor/BracketMatch.h"
#include "editor/DocumentKind.h"
#include "editor/DocumentPrint.h"
#include "editor/EditorHighlights.h"
#include "editor/EditorMenu.h"
#include "editor/EditorZoom.h"
#include "editor/FindBar.h"
#include "editor/GoToLineBar.h"
#include "editor/LineNumberGutter.h"
#include "editor/LineTarget.h"
#include "editor/StatusLine.h"
#include "editor/TextSearch.h"
#include "editor/DocumentState.h"
#include "import/OpenTextFile.h"

#include "platform/look/Contrast.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QTextLayout>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>

using namespace editor_testing;
using Orvel_2_5::BracketMatch;
using Orvel_2_5::EditorHighlights;
using Orvel_2_5::LineTarget;
using Orvel_2_5::TextSearch;
using testing_support::waitUntil;

namespace {

// Runs a command line tool to its end and gives what it printed. A tool that does not start, takes
// longer than 30 seconds or ends with a code other than 0 gives "<name failed: its error output>"
// instead. The caller's check for expected words then fails, and its message shows the reason.
QString run(const QString& program, const QStringList& arguments)
{
    // Error output is kept apart from the standard output, so a warning of the tool cannot get
    // into the text that is searched.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Drives the editor page through real key presses, mouse clicks and menu actions, and compares
// cursor, marks, messages and files with exact values. Qt Test calls init and cleanup around each
// test, and around each row of a table, so no row sees another's text, zoom or open bar. Bars and
// fields are looked up again at each use, through page_, because showFile may put another page in
// its place.
class EditingToolsTest : public QObject, private EditorPageFixture {
    Q_OBJECT

private:
    Orvel_2_5::FindBar* findBar() const { return page_->findBar(); }
    // The fields and boxes are found by object name. Renaming one in the bar makes findChild give
    // null here, and the tests that use it then have nothing to type into.
    QLineEdit* findField() const { return findBar()->findChild<QLineEdit*>(QStringLiteral("FindText")); }
    QLineEdit* replaceField() const { return findBar()->findChild<QLineEdit*>(QStringLiteral("ReplaceText")); }
    QCheckBox* checkBox(const char* name) const { return findBar()->findChild<QCheckBox*>(QLatin1String(name)); }
    QLineEdit* lineField() const { return page_->goToLineBar()->findChild<QLineEdit*>(QStringLiteral("LineNumber")); }
    QAction* action(const char* name) const { return page_->editorMenu()->action(name); }

    // Gives the editor a new text and places the cursor. QTextEdit's setPlainText also drops the
    // undo history, and the later checks that nothing can be undone rest on that: an undo step
    // found after setText comes from the tool under test.
    void setText(const QString& text, int cursor = 0)
    {
        editor()->setPlainText(text);
        QTextCursor at(editor()->document());
        at.setPosition(cursor);
        editor()->setTextCursor(at);
        editor()->setFocus();
        // Focus can arrive with a later event, so it is waited for. A QVERIFY that fails in a
        // helper leaves the helper alone: the calling test is marked as failed but runs on.
        QVERIFY(waitUntil([&] { return editor()->hasFocus(); }));
    }

    // Start and end in document order, whichever end the cursor is at. Without a selection both
    // are the cursor's position.
    QPair<int, int> selection() const
    {
        return { editor()->textCursor().selectionStart(), editor()->textCursor().selectionEnd() };
    }

    // The places the layer marks, as (start, end) pairs.
    QList<QPair<int, int>> marked(EditorHighlights::Layer layer) const
    {
        // The places stay in the order the layer holds them, so a comparison with a list checks
        // the order as well as the places.
        QList<QPair<int, int>> places;
        for (const QTextEdit::ExtraSelection& s : EditorHighlights::of(*editor()).layer(layer))
            places.append({ s.cursor.selectionStart(), s.cursor.selectionEnd() });
        return places;
    }

    // Opens a text as a file in the documents folder: the file is written first, then the page is
    // shown for it, then its text is awaited. Tests that need a file name, a document kind by
    // extension or a place to save to use this instead of setText.
    void showFile(const QString& name, const QString& text)
    {
        const QString path = QDir(documentsFolder()).absoluteFilePath(name);
        writeFile(path, text.toUtf8());
        QVERIFY(showEditor(QVariant::fromValue(Orvel_2_5::textimport::TextFile { path, text })));
        // The spy is attached to the page that showEditor has just shown. Its wait counts a signal
        // that arrives while it waits, so the loading has to end after showEditor has returned.
        QSignalSpy loaded(page_.data(), &Orvel_2_5::TypePage::textLoaded);
        QVERIFY(loaded.wait(10000));
        editor()->setFocus();
    }

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }
    void init()
    {
        // Keyboard focus and shortcuts need an active window, so this comes before any key is
        // sent.
        platform::Window::Current()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(platform::Window::Current()));
        QVERIFY(showEditor());
        QVERIFY(waitUntil([&] { return page_->isVisible(); }));
        // Made last, so that it counts errors reported by the test itself and not those from
        // showing the page.
        errors_ = std::make_unique<QSignalSpy>(&platform::ErrorReporter::instance(), &platform::ErrorReporter::reported);
    }

    void cleanup()
    {
        // The spy goes before the clean-up, so what is reported during the clean-up is no longer
        // recorded.
        errors_.reset();
        cleanUpAfterEditorTest();
    }

    // --- Go to line --------------------------------------------------------------------------

    void aLineTargetShouldBeReadAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("line");
        // Column 0 stands for a target that was typed without a column. A typed column starts at
        // 1, which is why "4:0" is refused.
        QTest::addColumn<int>("column");
        QTest::newRow("a line") << QStringLiteral("12") << true << 12 << 0;
        QTest::newRow("spaces around") << QStringLiteral("  7 ") << true << 7 << 0;
        QTest::newRow("line:column") << QStringLiteral("3:5") << true << 3 << 5;
        QTest::newRow("line : column") << QStringLiteral("3 : 5") << true << 3 << 5;
        // More digits than an int can hold are still a number: the line is held at the largest
        // int, and going there then ends at the last line like any other number past the end.
        QTest::newRow("far past any line") << QStringLiteral("99999999999999") << true << std::numeric_limits<int>::max() << 0;
        // In the rows that are refused the line and column are fillers: the test returns before it
        // would compare them.
        QTest::newRow("empty") << QString() << false << 0 << 0;
        QTest::newRow("letters") << QStringLiteral("ten") << false << 0 << 0;
        QTest::newRow("zero") << QStringLiteral("0") << false << 0 << 0;
        QTest::newRow("a sign") << QStringLiteral("-3") << false << 0 << 0;
        // QString's own number conversion would take "+3", so this row holds the parser to digits
        // alone.
        QTest::newRow("a plus") << QStringLiteral("+3") << false << 0 << 0;
        QTest::newRow("a fraction") << QStringLiteral("1.5") << false << 0 << 0;
        QTest::newRow("no column after the colon") << QStringLiteral("4:") << false << 0 << 0;
        QTest::newRow("no line before the colon") << QStringLiteral(":4") << false << 0 << 0;
        QTest::newRow("column zero") << QStringLiteral("4:0") << false << 0 << 0;
        QTest::newRow("three parts") << QStringLiteral("1:2:3") << false << 0 << 0;
    }

    void aLineTargetShouldBeReadAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QString error;
        const std::optional<LineTarget> target = LineTarget::parse(typed, &error);
        // Checked before the target is used, since reading line() from an empty optional would be
        // undefined.
        QCOMPARE(target.has_value(), valid);
        // One message serves every kind of refusal, so the table needs no column for it.
        if (!valid) {
            QCOMPARE(error, QStringLiteral("Type a line number from 1, or line:column"));
            return;
        }
        QTEST(target->line(), "line");
        QTEST(target->column(), "column");
    }

    void goToLineShouldMoveTheCursorThere_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        // "one\ntwo\nth\U0001F600ree\nfour": line 3 starts at 8, line 4 at 16.
        QTest::newRow("a line") << QStringLiteral("2") << 4;
        QTest::newRow("the first line") << QStringLiteral("1") << 0;
        QTest::newRow("past the end: the last line") << QStringLiteral("40") << 16;
        QTest::newRow("line:column") << QStringLiteral("2:3") << 6;
        // The emoji takes two UTF-16 units, at 10 and 11. Columns 1 to 3 are t, h and the emoji,
        // so column 4 is the r at 12. Counting units would give 11, in the middle of the surrogate
        // pair.
        QTest::newRow("a column counts a character beyond the BMP once") << QStringLiteral("3:4") << 12;
        QTest::newRow("a column past the line's end: its end") << QStringLiteral("1:30") << 3;
    }

    void goToLineShouldMoveTheCursorThere()
    {
        QFETCH(QString, typed);
        // The cursor starts at 1, a position that no row expects, so a bar that closes without
        // moving it fails in each row.
        setText(QStringLiteral("one\ntwo\nth\U0001F600ree\nfour"), 1);
        QTest::keyClick(editor(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(page_->goToLineBar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), lineField());
        // The upper end of the range is the number of lines in the text, here 4.
        QVERIFY(page_->goToLineBar()->message().contains(QStringLiteral("1 to 4")));
        QTest::keyClicks(lineField(), typed);
        QTest::keyClick(lineField(), Qt::Key_Return);
        QVERIFY(!page_->goToLineBar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), editor());
        QTEST(editor()->textCursor().position(), "position");
        // Going to a line places a bare cursor: a selected line would be replaced by the next key
        // typed.
        QVERIFY(!editor()->textCursor().hasSelection());
    }

    void goToLineShouldSayWhatItTakesAndEscapeShouldGoBack()
    {
        setText(QStringLiteral("one\ntwo\nthree"), 5);
        // The bar takes the find bar's place.
        QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(findBar()->isVisible());
        // Sent to the find field and not to the editor: the key has to work while another bar
        // holds the focus.
        QTest::keyClick(findField(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(page_->goToLineBar()->isVisible());
        QVERIFY(!findBar()->isVisible());
        QTest::keyClicks(lineField(), QStringLiteral("two"));
        // A refused entry keeps the bar open with its message and leaves the cursor at 5, so the
        // entry can be corrected on the spot.
        QTest::keyClick(lineField(), Qt::Key_Return);
        QVERIFY(page_->goToLineBar()->isVisible());
        QCOMPARE(page_->goToLineBar()->message(), QStringLiteral("Type a line number from 1, or line:column"));
        QCOMPARE(editor()->textCursor().position(), 5);
        QTest::keyClick(lineField(), Qt::Key_Escape);
        QVERIFY(!page_->goToLineBar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), editor());
        QCOMPARE(editor()->textCursor().position(), 5);
        // textOf separates paragraphs with \r, where toPlainText gives \n.
        QCOMPARE(textOf(editor()), QStringLiteral("one\rtwo\rthree"));
    }

    // --- Zoom --------------------------------------------------------------------------------

    void zoomShouldGoByStepsAndStopAtItsBounds()
    {
        setText(QStringLiteral("text\tafter a tab"));
        Orvel_2_5::EditorZoom& zoom = *page_->zoom();
        // The size at 100% is kept, since each later size is that size times the percentage.
        // Stepping from the last size instead would let rounding add up.
        const qreal normal = editor()->font().pointSizeF();
        QCOMPARE(zoom.percent(), 100);
        QTest::keyClick(editor(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(zoom.percent(), 110);
        // QCOMPARE compares floating point values with a small tolerance, so the product needs no
        // rounding.
        QCOMPARE(editor()->font().pointSizeF(), normal * 1.1);
        // The tab stop is a distance in pixels and does not grow with the font. Zoom has to set it
        // again from the new font, or tabs would shrink against the text.
        QCOMPARE(editor()->tabStopDistance(), Orvel_2_5::DocumentKind::tabStopDistance(editor()->font()));
        QCOMPARE(page_->statusLine()->message(), QStringLiteral("Zoom 110%"));
        // Counts the steps of both loops, so that a zoomIn or zoomOut that keeps returning true
        // fails the test instead of hanging it. Zooming in may take 19 steps, and both directions
        // together 39.
        int steps = 0;
        while (zoom.zoomIn())
            QVERIFY(++steps < 20);
        QCOMPARE(zoom.percent(), 400);
        QCOMPARE(editor()->font().pointSizeF(), normal * 4);
        // The key at the upper bound is accepted and changes nothing.
        QTest::keyClick(editor(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(zoom.percent(), 400);
        // Reset goes straight back to 100% from anywhere, and the exact normal size is there
        // again.
        QTest::keyClick(editor(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(zoom.percent(), 100);
        QCOMPARE(editor()->font().pointSizeF(), normal);
        while (zoom.zoomOut())
            QVERIFY(++steps < 40);
        QCOMPARE(zoom.percent(), 50);
        QCOMPARE(editor()->font().pointSizeF(), normal / 2);
        // False means that the bound is reached and nothing changed, which is also what ended the
        // loop above.
        QVERIFY(!zoom.zoomOut());
        QTest::keyClick(editor(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(zoom.percent(), 50);
        // The text is not touched: nothing to undo, nothing modified.
        QVERIFY(!editor()->document()->isUndoAvailable());
        QVERIFY(!page_->isDocumentModified());
    }

    void ctrlWheelShouldZoomAndAPlainWheelScroll()
    {
        // Enough lines to overflow the view, since the plain wheel at the end needs room to
        // scroll.
        setText(lines(300, QStringLiteral("a line")));
        // Sends one wheel event to the viewport, where the mouse would be. sendEvent returns after
        // the event has been handled, so the zoom can be read at once. In Qt's unit of an eighth
        // of a degree, 120 is one notch of a common wheel.
        const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
            const QPointF at(10, 10);
            QWheelEvent event(at, editor()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(editor()->viewport(), &event);
        };
        wheel(120, Qt::ControlModifier);
        QCOMPARE(page_->zoom()->percent(), 110);
        // A touchpad's small steps add up to one notch.
        wheel(-60, Qt::ControlModifier);
        // Half a notch is remembered and does not zoom yet. The second -60 makes -120, one step
        // down from 110 to 100.
        QCOMPARE(page_->zoom()->percent(), 110);
        wheel(-60, Qt::ControlModifier);
        QCOMPARE(page_->zoom()->percent(), 100);
        // Read after the zooming, because another font size changes the length of the text and
        // with it the scroll bar.
        const int scrolled = editor()->verticalScrollBar()->value();
        wheel(-120, Qt::NoModifier);
        QVERIFY(editor()->verticalScrollBar()->value() > scrolled);
        QCOMPARE(page_->zoom()->percent(), 100);
    }

    void zoomShouldStayOverAnotherDocumentKind()
    {
        page_->zoom()->zoomIn();
        page_->zoom()->zoomIn();
        // The steps are not even: two of them lead from 100 over 110 to 125.
        QCOMPARE(page_->zoom()->percent(), 125);
        page_->applyDocumentKind(QStringLiteral("tool.py"));
        // The kind's font at its own size. The zoom has to be applied to this size: keeping the
        // old font's size, or setting this one unscaled, would both break the comparison below.
        const QFont fixed = Orvel_2_5::DocumentKind::forFileName(QStringLiteral("tool.py")).font();
        // A font may name a family that is not installed. QFontInfo gives the family really used,
        // so both sides are compared after the same substitution.
        QCOMPARE(QFontInfo(editor()->font()).family(), QFontInfo(fixed).family());
        QCOMPARE(editor()->font().pointSizeF(), fixed.pointSizeF() * 1.25);
        QCOMPARE(page_->zoom()->percent(), 125);
    }

    // --- Brackets ----------------------------------------------------------------------------

    void bracketsShouldFindTheirPartner_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        // -1 as the bracket means that there is none beside the cursor. -1 as the partner means a
        // bracket that has no match.
        QTest::addColumn<int>("bracket");
        QTest::addColumn<int>("partner");
        QTest::newRow("after the cursor") << QStringLiteral("(a)") << 0 << 0 << 2;
        // At position 3 nothing follows the cursor, so the bracket before it, at 2, is taken.
        QTest::newRow("before the cursor") << QStringLiteral("(a)") << 3 << 2 << 0;
        // Depth is counted on the way: after the outer bracket at 0 the pairs 1 to 3 and 4 to 6
        // open and close again, and the bracket at 7 brings the depth back to zero.
        QTest::newRow("nested, the outer pair") << QStringLiteral("((a)[b])") << 0 << 0 << 7;
        QTest::newRow("nested, an inner pair") << QStringLiteral("((a)[b])") << 1 << 1 << 3;
        QTest::newRow("nested, square") << QStringLiteral("((a)[b])") << 4 << 4 << 6;
        QTest::newRow("nested, from the end") << QStringLiteral("((a)[b])") << 8 << 7 << 0;
        // Position 2 lies between the closing bracket at 1 and the opening one at 2. The one after
        // the cursor is chosen, so the partner is 3 and not 0.
        QTest::newRow("the one after wins") << QStringLiteral("()[]") << 2 << 2 << 3;
        // The line breaks count as one character each, which puts the closing brace at 11. The
        // search does not stop at the end of a paragraph.
        QTest::newRow("across lines") << QStringLiteral("f {\n  g();\n}") << 2 << 2 << 11;
        QTest::newRow("braces inside") << QStringLiteral("{ {} { {} } }") << 0 << 0 << 12;
        QTest::newRow("unmatched opening") << QStringLiteral("(a") << 0 << 0 << -1;
        QTest::newRow("unmatched closing") << QStringLiteral("a)") << 2 << 1 << -1;
        QTest::newRow("a different kind does not close") << QStringLiteral("(]") << 0 << 0 << -1;
        QTest::newRow("no bracket") << QStringLiteral("abc") << 1 << -1 << -1;
    }

    void bracketsShouldFindTheirPartner()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, bracket);
        QTextDocument document;
        document.setPlainText(text);
        const std::optional<BracketMatch> match = BracketMatch::at(document, position);
        // Whether a bracket is found and whether it has a partner are two answers: an unmatched
        // bracket still gives a match object, with -1 as its partner.
        QCOMPARE(match.has_value(), bracket >= 0);
        if (!match)
            return;
        QCOMPARE(match->bracket(), bracket);
        QTEST(match->partner(), "partner");
    }

    // The search for a partner is limited to BracketMatch::reach characters, so that an unmatched
    // bracket in a huge text does not cost a walk through all of it at each cursor move.
    void aPartnerBeyondReachShouldCountAsUnmatched()
    {
        QTextDocument document;
        document.setPlainText(QLatin1Char('(') + QString(BracketMatch::reach + 10, u'x') + QLatin1Char(')'));
        QCOMPARE(BracketMatch::at(document, 0)->partner(), -1);
        document.setPlainText(QLatin1Char('(') + QString(BracketMatch::reach - 10, u'x') + QLatin1Char(')'));
        // The opening bracket is at 0 and the filler takes 1 to reach - 10, so the closing one is
        // at reach - 9. Both texts keep some distance from the limit and do not fix the exact last
        // character within reach.
        QCOMPARE(BracketMatch::at(document, 0)->partner(), BracketMatch::reach - 9);
    }

    void theEditorShouldMarkThePairAtTheCursor()
    {
        // The brackets are at 1 and 6, 3 and 5, and an unmatched one at 8. With the cursor at 3
        // the square bracket after it is taken.
        setText(QStringLiteral("f(a[1]) (x"), 3);
        QCOMPARE(marked(EditorHighlights::Brackets), (QList<QPair<int, int>> { { 3, 4 }, { 5, 6 } }));
        // End and then Left put the cursor at 9, between the bracket at 8 and the x, so the
        // unmatched bracket is the one beside it.
        QTest::keyClick(editor(), Qt::Key_End);
        // An unmatched bracket is not marked.
        QTest::keyClick(editor(), Qt::Key_Left);
        QCOMPARE(marked(EditorHighlights::Brackets), (QList<QPair<int, int>> {}));
        // Home and then Right give position 1, before the outer bracket, whose partner is at 6.
        // The marks of the earlier place have to be gone.
        QTest::keyClick(editor(), Qt::Key_Home);
        QTest::keyClick(editor(), Qt::Key_Right);
        QCOMPARE(marked(EditorHighlights::Brackets), (QList<QPair<int, int>> { { 1, 2 }, { 6, 7 } }));
        // Marks are no formats: nothing to undo.
        QVERIFY(!editor()->document()->isUndoAvailable());
        QVERIFY(!formatAt(editor()->document(), 1).hasProperty(QTextFormat::BackgroundBrush));
    }

    // --- Find --------------------------------------------------------------------------------

    void typingThePatternShouldSelectTheFirstMatchFromTheCursorAndMarkAll()
    {
        // "beta" stands at 0, 11 and 22. The cursor at 2 is inside the first one.
        setText(QStringLiteral("beta alpha beta\ngamma beta"), 2);
        QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(findField(), QStringLiteral("be"));
        // At or after the cursor: the match the cursor is in is before it.
        QCOMPARE(selection(), qMakePair(11, 13));
        // A longer pattern is sought from the place where the search began and not from the end of
        // the current selection. So "beta" selects the same match from 11, where a step onwards
        // would have jumped to 22.
        QTest::keyClicks(findField(), QStringLiteral("ta"));
        QCOMPARE(selection(), qMakePair(11, 15));
        // Selecting a match must not take the focus, or the next letter typed would replace the
        // match in the text.
        QCOMPARE(QApplication::focusWidget(), findField());
        QCOMPARE(marked(EditorHighlights::Matches), (QList<QPair<int, int>> { { 0, 4 }, { 11, 15 }, { 22, 26 } }));
        // The marks are drawn by the layout: no format, no undo step, no modification.
        QVERIFY(!formatAt(editor()->document(), 0).hasProperty(QTextFormat::BackgroundBrush));
        QVERIFY(!editor()->document()->isUndoAvailable());
        QVERIFY(!page_->isDocumentModified());
        // Past the last match it goes on from the start.
        QTest::keyClick(findField(), Qt::Key_Backspace);
        // The new text has its cursor at 23, inside the last "beta", while the field still holds
        // "bet".
        setText(QStringLiteral("beta alpha beta\ngamma beta"), 23);
        // The letter completes "beta" again. No match starts at or after 23, so the search wraps
        // round to the one at 0.
        QTest::keyClicks(findField(), QStringLiteral("a"));
        QCOMPARE(selection(), qMakePair(0, 4));
        // Marks follow the text and go with the bar.
        QTextCursor end(editor()->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral(" beta"));
        // The marks are brought up to date some time after the change of the text, so the fourth
        // one is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(marked(EditorHighlights::Matches).size(), 4, 20000);
        QTest::keyClick(findField(), Qt::Key_Escape);
        QCOMPARE(marked(EditorHighlights::Matches), (QList<QPair<int, int>> {}));
    }

    // Marking each of 20000 matches would make every update slow. The marks are limited to the
    // view, which means that they have to be made again when the view scrolls.
    void onlyTheMatchesInViewShouldBeMarked()
    {
        setText(lines(20000, QStringLiteral("needle in a haystack")));
        QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(findField(), QStringLiteral("needle"));
        const int inView = int(marked(EditorHighlights::Matches).size());
        QVERIFY(inView > 0);
        // A generous upper bound, since the number of lines in view depends on font and window.
        QVERIFY2(inView < 500, "matches out of view were marked");
        // Scrolled to the end, the marks are those at the end.
        editor()->moveCursor(QTextCursor::End);
        QTRY_VERIFY_WITH_TIMEOUT(!marked(EditorHighlights::Matches).isEmpty() && marked(EditorHighlights::Matches).front().first > 100000, 20000);
    }

    // The search for a distant match goes on in later events: the typing returns first, and the
    // selection appears while the event loop runs. A test that read the selection at once would
    // find none.
    void aMatchFarAwayShouldBeSelectedWithoutBlockingTheWindow()
    {
        setText(lines(200000, QStringLiteral("nothing to see here")) + QStringLiteral("the needle"));
        QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(findField(), QStringLiteral("needle"));
        // characterCount includes the closing paragraph separator, so the last cursor position is
        // one less. "needle" is the last 6 characters before it.
        const int end = editor()->document()->characterCount() - 1;
        QTRY_COMPARE_WITH_TIMEOUT(selection(), qMakePair(end - 6, end), 30000);
    }

    void regularExpressionsShouldFindCountAndReplaceWithGroups_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<QList<int>>("matches");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("replaced");
        // The replacement here is \2 at \1 once C++ has read the doubled backslashes: group 2, the
        // word after the @, comes first.
        QTest::newRow("groups swapped") << QStringLiteral("me@home you@work") << QStringLiteral("(\\w+)@(\\w+)") << false << false
                                        << QList<int> { 0, 8 } << QStringLiteral("\\2 at \\1") << QStringLiteral("home at me work at you");
        QTest::newRow("the whole match") << QStringLiteral("a1 b22") << QStringLiteral("\\d+") << false << false << QList<int> { 1, 4 }
                                         << QStringLiteral("<\\0>") << QStringLiteral("a<1> b<22>");
        QTest::newRow("any case") << QStringLiteral("Cat cat") << QStringLiteral("c.t") << false << false << QList<int> { 0, 4 }
                                  << QStringLiteral("dog") << QStringLiteral("dog dog");
        QTest::newRow("matching case") << QStringLiteral("Cat cat") << QStringLiteral("c.t") << true << false << QList<int> { 4 }
                                       << QStringLiteral("dog") << QStringLiteral("Cat dog");
        // Inside "concat" the pattern would match from 7, in the middle of a word, so that place
        // is refused. In "cats" the \w* takes the s as well, and the match ends at the end of the
        // word.
        QTest::newRow("whole words") << QStringLiteral("cat concat cats") << QStringLiteral("cat\\w*") << false << true
                                     << QList<int> { 0, 11 } << QStringLiteral("x") << QStringLiteral("x concat x");
        // The ^ holds at the start of each paragraph, at 0 and 6, and not at 3, where the second
        // "ab" of the first line begins.
        QTest::newRow("a paragraph's start") << QStringLiteral("ab ab\nab") << QStringLiteral("^ab") << false << false
                                             << QList<int> { 0, 6 } << QStringLiteral("X") << QStringLiteral("X ab\nX");
        // x* matches nothing at all at each position. Such a match has no length: a search that
        // goes on from its end would stand still, and a replacement would put a y between all
        // letters.
        QTest::newRow("empty matches are none") << QStringLiteral("abc") << QStringLiteral("x*") << false << false << QList<int> {}
                                                << QStringLiteral("y") << QStringLiteral("abc");
        // After C++ has read it, the replacement is \\\t: an escaped backslash followed by the
        // escape for a tab. The result is a, one backslash, a tab and b. Reading it from left to
        // right matters, since the second backslash belongs to the first.
        QTest::newRow("a backslash and a tab") << QStringLiteral("a-b") << QStringLiteral("-") << false << false << QList<int> { 1 }
                                               << QStringLiteral("\\\\\\t") << QStringLiteral("a\\\tb");
        // The optional group matched nothing, so \1 becomes empty text and does not stay in the
        // result as it is written.
        QTest::newRow("a group that took no part") << QStringLiteral("ab") << QStringLiteral("a(x)?b") << false << false
                                                   << QList<int> { 0 } << QStringLiteral("[\\1]") << QStringLiteral("[]");
    }

    void regularExpressionsShouldFindCountAndReplaceWithGroups()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWords);
        QFETCH(QList<int>, matches);
        QFETCH(QString, replacement);
        setText(text);
        // The third option turns the pattern into a regular expression. The search is first tried
        // on its own and then through the bar, and both have to agree on the number of matches.
        const TextSearch search(pattern, { matchCase, wholeWords, true });
        QVERIFY(search.isValid());
        QTextDocument& document = *editor()->document();
        QList<int> forward;
        // Each search starts where the last match ended, so matches do not overlap. The loop
        // counts on a null cursor once no match is left.
        for (QTextCursor found = search.find(document, 0, false, false); !found.isNull();
             found = search.find(document, found.selectionEnd(), false, false)) {
            // A place that find gives has to pass isMatchAt as well, with the same rules for case
            // and whole words.
            QVERIFY(search.isMatchAt(document, found.selectionStart(), found.selectionEnd()));
            forward.append(found.selectionStart());
        }
        QCOMPARE(forward, matches);
        QList<int> backward;
        // Backwards, the next search starts from the start of the last match. Prepending turns the
        // order round, so both lists can be compared with the same column.
        for (QTextCursor found = search.find(document, document.characterCount() - 1, true, false); !found.isNull();
             found = search.find(document, found.selectionStart(), true, false))
            backward.prepend(found.selectionStart());
        QCOMPARE(backward, matches);

        QTest::keyClick(editor(), Qt::Key_H, Qt::ControlModifier);
        // The bar is set up with the options of the row before the pattern goes in, so the pattern
        // is not first read as plain text.
        checkBox("RegularExpression")->setChecked(true);
        checkBox("MatchCase")->setChecked(matchCase);
        checkBox("WholeWords")->setChecked(wholeWords);
        findField()->setText(pattern);
        replaceField()->setText(replacement);
        QCOMPARE(findBar()->replaceAll(), int(matches.size()));
        QTEST(editor()->document()->toPlainText(), "replaced");
        // One undo takes back all replacements together. Without a match nothing was changed, and
        // there is no step to undo.
        if (!matches.isEmpty()) {
            editor()->undo();
            QCOMPARE(editor()->document()->toPlainText(), text);
        }
    }

    void replaceShouldUseTheGroupsOfTheSelectedMatch()
    {
        setText(QStringLiteral("x=1; y=2;"));
        QTest::keyClick(editor(), Qt::Key_H, Qt::ControlModifier);
        checkBox("RegularExpression")->setChecked(true);
        QTest::keyClicks(findField(), QStringLiteral("(\\w)=(\\d)"));
        // The match that typing selected is the one the first Return replaces.
        QCOMPARE(selection(), qMakePair(0, 3));
        replaceField()->setText(QStringLiteral("\\2=\\1"));
        QTest::keyClick(replaceField(), Qt::Key_Return);
        QCOMPARE(textOf(editor()), QStringLiteral("1=x; y=2;"));
        // After replacing, the next match is selected at once. "1=x" is as long as "x=1", so it is
        // still at 5 to 8, and the new "1=x" is no match itself because x is no digit.
        QCOMPARE(selection(), qMakePair(5, 8));
        QTest::keyClick(replaceField(), Qt::Key_Return);
        QCOMPARE(textOf(editor()), QStringLiteral("1=x; 2=y;"));
    }

    void anInvalidPatternShouldSaySoAndReplaceNothing()
    {
        setText(QStringLiteral("(a) (b)"), 0);
        QTest::keyClick(editor(), Qt::Key_H, Qt::ControlModifier);
        checkBox("RegularExpression")->setChecked(true);
        // The group is opened and not closed, which makes the pattern invalid as a regular
        // expression though fine as a text.
        QTest::keyClicks(findField(), QStringLiteral("(a"));
        // The message takes the place of the number of matches and may come a little after the
        // last key, so it is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(findBar()->countText().startsWith(QStringLiteral("Not a valid regular expression: ")), 20000);
        QVERIFY2(findBar()->countText().contains(QStringLiteral("at character")), qPrintable(findBar()->countText()));
        QVERIFY(!editor()->textCursor().hasSelection());
        QCOMPARE(marked(EditorHighlights::Matches), (QList<QPair<int, int>> {}));
        replaceField()->setText(QStringLiteral("x"));
        // All three commands are tried on the invalid pattern: they have to do nothing, say so by
        // their result where they have one, and leave the message standing.
        QCOMPARE(findBar()->replaceAll(), 0);
        findBar()->replace();
        QVERIFY(!findBar()->findNext());
        QCOMPARE(textOf(editor()), QStringLiteral("(a) (b)"));
        QVERIFY(!editor()->document()->isUndoAvailable());
        QVERIFY(findBar()->countText().startsWith(QStringLiteral("Not a valid regular expression: ")));
        // A pattern still being typed is often invalid for a moment. That is told in the bar and
        // does not go to the error reporter.
        QCOMPARE(errors_->count(), 0);
        // As a text the same pattern is found.
        checkBox("RegularExpression")->setChecked(false);
        // Switching the option off searches again without a new key in the field. "(a" is found
        // once, at 0 to 2.
        QTRY_COMPARE_WITH_TIMEOUT(findBar()->countText(), QStringLiteral("1 match"), 20000);
        QCOMPARE(selection(), qMakePair(0, 2));
    }

    // --- The menu ----------------------------------------------------------------------------

    void theMenuShouldHoldEveryCommandWithItsKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::newRow("save") << QStringLiteral("Save") << QStringLiteral("Save") << QStringLiteral("Ctrl+S");
        QTest::newRow("save as") << QStringLiteral("SaveAs") << QStringLiteral("Save As\u2026") << QStringLiteral("Ctrl+Shift+S");
        QTest::newRow("find") << QStringLiteral("Find") << QStringLiteral("Find\u2026") << QStringLiteral("Ctrl+F");
        QTest::newRow("replace") << QStringLiteral("Replace") << QStringLiteral("Replace\u2026") << QStringLiteral("Ctrl+H");
        QTest::newRow("go to line") << QStringLiteral("GoToLine") << QStringLiteral("Go to Line\u2026") << QStringLiteral("Ctrl+L");
        // The menu shows Ctrl++, while the zoom test presses Ctrl and the equals key: both have to
        // work, since on many keyboards the plus needs Shift.
        QTest::newRow("zoom in") << QStringLiteral("ZoomIn") << QStringLiteral("Zoom In") << QStringLiteral("Ctrl++");
        QTest::newRow("zoom out") << QStringLiteral("ZoomOut") << QStringLiteral("Zoom Out") << QStringLiteral("Ctrl+-");
        QTest::newRow("reset zoom") << QStringLiteral("ZoomReset") << QStringLiteral("Reset Zoom") << QStringLiteral("Ctrl+0");
        QTest::newRow("word wrap") << QStringLiteral("WordWrap") << QStringLiteral("Word Wrap") << QStringLiteral("Alt+Z");
        QTest::newRow("line numbers") << QStringLiteral("LineNumbers") << QStringLiteral("Line Numbers") << QStringLiteral("Ctrl+Shift+L");
        QTest::newRow("print") << QStringLiteral("Print") << QStringLiteral("Print\u2026") << QStringLiteral("Ctrl+P");
        QTest::newRow("export as PDF") << QStringLiteral("ExportPdf") << QStringLiteral("Export as PDF\u2026") << QStringLiteral("Ctrl+Shift+E");
        QTest::newRow("leave the text") << QStringLiteral("SwitchFocus") << QStringLiteral("Move Between Text and Buttons")
                                        << QStringLiteral("F6");
    }

    void theMenuShouldHoldEveryCommandWithItsKeys()
    {
        QFETCH(QString, name);
        QAction* item = action(name.toLatin1().constData());
        // Also guards the lines below: a name that the menu does not know gives null, which is not
        // in the list, and the test ends here before the pointer is used.
        QVERIFY(page_->editorMenu()->menu()->actions().contains(item));
        QTEST(item->text(), "text");
        // The portable form is the same in every language and on every platform, so the table can
        // hold plain "Ctrl+S".
        QTEST(item->shortcut().toString(QKeySequence::PortableText), "keys");
        // Qt can leave shortcuts out of context menus by the style of the platform, so each action
        // has to ask for its own to be shown.
        QVERIFY(item->isShortcutVisibleInContextMenu());
    }

    // Fixes the order of the commands as well as their number. A new command needs its name here
    // and its row in the table above.
    void theMenuShouldHoldNothingElse()
    {
        QStringList names;
        for (QAction* item : page_->editorMenu()->menu()->actions()) {
            if (!item->isSeparator())
                names.append(item->objectName());
        }
        QCOMPARE(names, texts({ "Save", "SaveAs", "Find", "Replace", "GoToLine", "ZoomIn", "ZoomOut", "ZoomReset", "WordWrap",
                                "LineNumbers", "Print", "ExportPdf", "SwitchFocus" }));
    }

    void theMenuButtonShouldEndTheBarAndBeNamed()
    {
        QToolButton* menuButton = page_->editorMenu()->button();
        // The button shows an icon, so its name for screen readers has to be set separately.
        QCOMPARE(menuButton->accessibleName(), QStringLiteral("Menu"));
        QVERIFY(!menuButton->icon().isNull());
        QCOMPARE(menuButton->menu(), page_->editorMenu()->menu());
        QVERIFY(menuButton->isVisible());
        QVERIFY(menuButton->focusPolicy() & Qt::TabFocus);
        // Right of every other command of the bar, and after save in the Tab order.
        for (const char* other : { "BackButton", "DiskImage" })
            QVERIFY(menuButton->mapTo(page_, QPoint()).x() > image(QLatin1String(other))->mapTo(page_, QPoint()).x());
        // This names the very next widget of the chain, even one that takes no focus, so it is
        // stricter than pressing Tab.
        QCOMPARE(image(QStringLiteral("DiskImage"))->nextInFocusChain(), menuButton);
        // Every element the page had is still there.
        for (const char* kept : { "BackButton", "DiskImage" })
            QVERIFY(image(QLatin1String(kept))->isVisible());
        // The pointer is tested before it is used, and the name is the message, so a missing
        // button is named in the output.
        for (const char* kept : { "BoldButton", "ItalicButton", "UnderlineButton", "StrikethroughButton", "MenuButton" })
            QVERIFY2(button(QLatin1String(kept)) && button(QLatin1String(kept))->isVisible(), kept);
    }

    void theKeysAndTheMenuShouldDoTheSameThing()
    {
        setText(QStringLiteral("one\ntwo"));
        // Word wrap: on for prose; its key and its item switch it, the mark following.
        QVERIFY(action("WordWrap")->isChecked());
        QTest::keyClick(editor(), Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(editor()->lineWrapMode(), QTextEdit::NoWrap);
        // The check mark has to follow the key as well as the item, or the menu would show the
        // opposite of what the editor does.
        QVERIFY(!action("WordWrap")->isChecked());
        action("WordWrap")->trigger();
        QCOMPARE(editor()->lineWrapMode(), QTextEdit::WidgetWidth);
        // Line numbers: off for prose, on for source.
        QVERIFY(!action("LineNumbers")->isChecked());
        // Another document kind sets both switches to its own defaults, over what was chosen by
        // hand before: here numbers on and wrapping off.
        page_->applyDocumentKind(QStringLiteral("x.java"));
        QVERIFY(action("LineNumbers")->isChecked());
        QVERIFY(!action("WordWrap")->isChecked());
        // Going to a line, finding, zooming.
        action("GoToLine")->trigger();
        QVERIFY(page_->goToLineBar()->isVisible());
        QTest::keyClick(lineField(), Qt::Key_Escape);
        action("Replace")->trigger();
        QVERIFY(replaceField()->isVisible());
        QTest::keyClick(findField(), Qt::Key_Escape);
        action("ZoomIn")->trigger();
        QCOMPARE(page_->zoom()->percent(), 110);
        // One step by the key takes back one step by the menu, so both work on the same zoom.
        QTest::keyClick(editor(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(page_->zoom()->percent(), 100);
        // F6 leaves the text for the bar and comes back.
        QTest::keyClick(editor(), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), image(QStringLiteral("BackButton")));
        action("SwitchFocus")->trigger();
        QCOMPARE(QApplication::focusWidget(), editor());
        // Save As from the menu opens the save dialog.
        action("SaveAs")->trigger();
        QFileDialog* dialog = waitForSavePicker();
        QVERIFY(dialog);
        pressCancel(dialog);
        // Cancelling a dialog is no error and reports none.
        QCOMPARE(errors_->count(), 0);
    }

    // --- Line numbers --------------------------------------------------------------------------

    void sourceShouldShowLineNumbersAndProseNot()
    {
        Orvel_2_5::LineNumberGutter* gutter = page_->lineNumbers();
        QVERIFY(!gutter->isVisible());
        // Without the gutter the text area starts at the edge of the contents: no margin is left
        // reserved for it.
        QCOMPARE(editor()->viewport()->geometry().left(), editor()->contentsRect().left());
        QString text;
        for (int i = 1; i <= 150; ++i)
            text += QStringLiteral("line %1\n").arg(i);
        showFile(QStringLiteral("long.py"), text);
        // Asked for again, because showing the file may have replaced the page that the first
        // pointer belonged to.
        gutter = page_->lineNumbers();
        QVERIFY(gutter->isVisible());
        QVERIFY(action("LineNumbers")->isChecked());
        // Room for three digits, and the text starts after it.
        QCOMPARE(gutter->width(), gutter->neededWidth());
        QVERIFY(gutter->width() >= 3 * editor()->fontMetrics().horizontalAdvance(QLatin1Char('9')));
        QCOMPARE(editor()->viewport()->geometry().left(), editor()->contentsRect().left() + gutter->width());
        // shownNumbers tells what the last painting drew. repaint paints at once, where update
        // would leave it to a later event.
        gutter->repaint();
        QList<int> shown = gutter->shownNumbers();
        QVERIFY(shown.size() > 3);
        QCOMPARE(shown.front(), 1);
        // Without wrapping gaps or repeats: each number is one more than the number before it.
        for (int i = 1; i < shown.size(); ++i)
            QCOMPARE(shown.at(i), shown.at(i - 1) + 1);
        QVERIFY2(shown.size() < 150, "numbers out of view were painted");
        // They follow the view.
        editor()->moveCursor(QTextCursor::End);
        // The comma repaints before each try. 151 is right for 150 lines, because the line break
        // after the last one starts an empty paragraph that has a number too.
        QTRY_VERIFY_WITH_TIMEOUT((gutter->repaint(), gutter->shownNumbers().contains(151)), 20000);
        // Ctrl+Shift+L hides them and gives the room back, and shows them again.
        QTest::keyClick(editor(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!gutter->isVisible());
        QVERIFY(!action("LineNumbers")->isChecked());
        // Hiding the gutter has to give its margin back to the text as well.
        QCOMPARE(editor()->viewport()->geometry().left(), editor()->contentsRect().left());
        action("LineNumbers")->trigger();
        QVERIFY(gutter->isVisible());
        // Readable numbers on a light and a dark desktop.
        for (const QPalette& palette : { look_testing::lightDesktop(), look_testing::darkDesktop() }) {
            QVERIFY(platform::Contrast::ratio(Orvel_2_5::LineNumberGutter::numberColour(palette),
                                              Orvel_2_5::LineNumberGutter::backgroundColour(palette)) >= 4.5);
            // The text keeps its colour over each of these backgrounds, so each has to leave it
            // readable on both palettes.
            QVERIFY(platform::Contrast::ratio(palette.color(QPalette::Text), EditorHighlights::currentLineColour(palette)) >= 4.5);
            QVERIFY(platform::Contrast::ratio(palette.color(QPalette::Text), EditorHighlights::matchColour(palette)) >= 4.5);
            QVERIFY(platform::Contrast::ratio(palette.color(QPalette::Text), EditorHighlights::bracketColour(palette)) >= 4.5);
            // A colour equal to the page would pass the contrast check and yet show nothing, so it
            // must differ as well.
            QVERIFY(EditorHighlights::currentLineColour(palette) != palette.color(QPalette::Base));
            QVERIFY(EditorHighlights::matchColour(palette) != palette.color(QPalette::Base));
        }
    }

    // --- Print and PDF -----------------------------------------------------------------------

    void aPdfShouldHoldTheTextAndItsBold()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
            QSKIP("pdftotext and pdffonts (poppler-utils) are not installed");
        setText(QStringLiteral("Plain words, then bold words.\nA second paragraph."));
        select(editor(), 17, 27);
        QTest::keyClick(editor(), Qt::Key_B, Qt::ControlModifier);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        QString error;
        // The text is written and then read back by independent tools, so the check does not
        // depend on Qt's own view of the file.
        QVERIFY2(Orvel_2_5::DocumentPrint::writePdf(*editor()->document(), path, &error), qPrintable(error));
        // The dash makes pdftotext write to its standard output instead of to a file.
        const QString text = run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
        QVERIFY2(text.contains(QStringLiteral("Plain words, then bold words.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("A second paragraph.")), qPrintable(text));
        const QString fonts = run(QStringLiteral("pdffonts"), { path });
        // A PDF holds the bold face as a font of its own, with the weight in its name. Bold that
        // was lost on the way would leave just the plain face in the list.
        QVERIFY2(fonts.contains(QStringLiteral("Bold")), qPrintable(fonts));
    }

    void aPdfThatCannotBeWrittenShouldSaySoAndLeaveNothing()
    {
        setText(QStringLiteral("text"));
        QTemporaryDir folder;
        // The folder "missing" does not exist and writePdf must not create it, so opening the file
        // fails.
        const QString path = folder.filePath(QStringLiteral("missing/out.pdf"));
        QString error;
        QVERIFY(!Orvel_2_5::DocumentPrint::writePdf(*editor()->document(), path, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Could not write ") + path), qPrintable(error));
        QVERIFY(!QFileInfo::exists(path));
    }

    void printingShouldKeepFormatsAndMakeColoursReadableOnPaper()
    {
        setText(QStringLiteral("red on black, and pale"));
        QTextCharFormat dark;
        // Pale text on nearly black is readable on screen. Paper drops the background, and the
        // same pale colour would then vanish on white.
        dark.setForeground(QColor(0xff, 0xee, 0xee));
        dark.setBackground(QColor(0x10, 0x10, 0x10));
        dark.setFontItalic(true);
        QTextCursor range(editor()->document());
        range.setPosition(0);
        range.setPosition(3, QTextCursor::KeepAnchor);
        // Merging changes the colours and the slant and leaves the other properties of the text as
        // they are.
        range.mergeCharFormat(dark);
        // The copy belongs to the caller and can be recoloured freely. The editor's document goes
        // in by reference and has to come out unchanged.
        const std::unique_ptr<QTextDocument> paper = Orvel_2_5::DocumentPrint::printable(*editor()->document());
        QCOMPARE(paper->toPlainText(), editor()->document()->toPlainText());
        const QTextCharFormat printed = formatAt(paper.get(), 1);
        QVERIFY(printed.fontItalic());
        QVERIFY(platform::Contrast::ratio(printed.foreground().color(), Qt::white) >= 4.5);
        QVERIFY(!printed.hasProperty(QTextFormat::BackgroundBrush));
        // The editor's own text is not touched.
        QCOMPARE(formatAt(editor()->document(), 1).foreground().color(), QColor(0xff, 0xee, 0xee));
    }

    void printingShouldKeepTheHighlightingOfTheLayoutInLightColours()
    {
        setText(QStringLiteral("def keyword"));
        // Highlighting, as a highlighter gives it: formats of the layout, not of the text, here in
        // a dark scheme's pale yellow.
        QTextLayout::FormatRange keyword;
        keyword.start = 0;
        keyword.length = 3;
        keyword.format.setForeground(QColor(0xf0, 0xe0, 0x80));
        keyword.format.setFontWeight(QFont::Bold);
        // The formats are put on the layout directly, so the test needs no highlighter and knows
        // the exact colour. A copy of the document's content alone would not carry them.
        editor()->document()->firstBlock().layout()->setFormats({ keyword });
        const std::unique_ptr<QTextDocument> paper = Orvel_2_5::DocumentPrint::printable(*editor()->document());
        const QTextCharFormat printed = formatAt(paper.get(), 1);
        QVERIFY(printed.fontWeight() >= QFont::Bold);
        QVERIFY(printed.hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(platform::Contrast::ratio(printed.foreground().color(), Qt::white) >= 4.5);
        // Darker but still the same hue: a light scheme's version of the colour.
        QCOMPARE(printed.foreground().color().hue(), QColor(0xf0, 0xe0, 0x80).hue());
        // Position 5 lies in the second word, outside the range of 3 characters: the colour must
        // not spread over the whole paragraph.
        QVERIFY(!formatAt(paper.get(), 5).hasProperty(QTextFormat::ForegroundBrush));
        // The highlighting becomes real formatting in the copy alone. In the editor's text it
        // would count as the user's own.
        QVERIFY(!formatAt(editor()->document(), 1).hasProperty(QTextFormat::ForegroundBrush));
    }

    void ctrlPShouldAskForAPrinterAndCancelPrintNothing()
    {
        setText(QStringLiteral("to print"));
        QTest::keyClick(editor(), Qt::Key_P, Qt::ControlModifier);
        // The key press has returned while the dialog is open, so the dialog may not hold its
        // caller in an event loop of its own. A call that waited for the answer would stop the
        // test before this line.
        QDialog* dialog = testing_support::waitForWindow<QDialog>(QStringLiteral("PrintDialog"));
        QVERIFY(dialog);
        // The dialog still has to block the window behind it, either as modal or by its window
        // modality.
        QVERIFY(dialog->isModal() || dialog->windowModality() != Qt::NonModal);
        dialog->reject();
        QVERIFY(waitUntil([&] { return !dialog->isVisible(); }));
        QCOMPARE(errors_->count(), 0);
        QCOMPARE(textOf(editor()), QStringLiteral("to print"));
    }

    void exportShouldProposeTheDocumentsNameAsPdf()
    {
        showFile(QStringLiteral("notes.py"), QStringLiteral("print('hi')\n"));
        QTest::keyClick(editor(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        QFileDialog* dialog = waitForSavePicker();
        QVERIFY(dialog);
        QCOMPARE(fileNameEdit(dialog)->text(), QStringLiteral("notes.pdf"));
        // Canonical paths resolve symbolic links, so a documents folder reached by two names
        // compares equal.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(documentsFolder()).canonicalPath());
        QCOMPARE(dialog->nameFilters(), QStringList { QStringLiteral("PDF document (*.pdf)") });
        // Typed without an extension on purpose: the file expected below is printed.pdf, so the
        // dialog or the export has to add it.
        typeFileNameAndEnter(dialog, QStringLiteral("printed"));
        const QString written = QDir(documentsFolder()).absoluteFilePath(QStringLiteral("printed.pdf"));
        // A new QFileInfo is made at each try, since one object may keep the size it read first.
        QVERIFY(waitUntil([&] { return QFileInfo(written).size() > 0; }, 20000));
        QVERIFY(contentsOf(written).startsWith("%PDF"));
        QTRY_COMPARE_WITH_TIMEOUT(page_->statusLine()->message(), QStringLiteral("Exported to %1").arg(Orvel_2_5::DocumentState::shownPath(written)), 20000);
        QCOMPARE(errors_->count(), 0);
        // An export is no edit and must not mark the document as changed.
        QVERIFY(!page_->isDocumentModified());
    }

    void pdfNamesShouldTakeTheDocumentsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pdf");
        QTest::newRow("a name") << QStringLiteral("Untitled") << QStringLiteral("Untitled.pdf");
        QTest::newRow("an extension") << QStringLiteral("notes.py") << QStringLiteral("notes.pdf");
        // The last extension alone is replaced, so "v2" stays part of the name.
        QTest::newRow("two dots") << QStringLiteral("notes.v2.txt") << QStringLiteral("notes.v2.pdf");
        QTest::newRow("a path") << QStringLiteral("/home/me/letter.docx") << QStringLiteral("/home/me/letter.pdf");
        // The dot at the start belongs to the name and opens no extension. Replacing from there
        // would leave nothing but ".pdf".
        QTest::newRow("a hidden file") << QStringLiteral(".profile") << QStringLiteral(".profile.pdf");
    }

    void pdfNamesShouldTakeTheDocumentsName()
    {
        QFETCH(QString, name);
        QTEST(Orvel_2_5::DocumentPrint::pdfNameFor(name), "pdf");
    }

    // --- Formatting that a text file does not keep ------------------------------------------

    void aChangeOfFormattingAloneShouldLeaveTheDocumentUnmodified()
    {
        showFile(QStringLiteral("plain.txt"), QStringLiteral("some words"));
        // Attached after the file was loaded, so it holds just the titles sent by the changes
        // below.
        QSignalSpy titles(page_.data(), &Orvel_2_5::TypePage::documentTitleChanged);
        select(editor(), 0, 4);
        QTest::keyClick(editor(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(formatAt(editor()->document(), 1).fontWeight() > QFont::Normal);
        QVERIFY(!page_->isDocumentModified());
        QCOMPARE(page_->documentTitle(), QStringLiteral("plain.txt"));
        QTest::mouseClick(button(QStringLiteral("ItalicButton")), Qt::LeftButton);
        QVERIFY(!page_->isDocumentModified());
        // Undoing it is no change of the text either.
        editor()->undo();
        // Undo changes the document's formats too, so a state that follows each change of the
        // document would go wrong here.
        QVERIFY(!page_->isDocumentModified());
        // A title may be sent again by a change of formatting, but the last one must not carry the
        // mark of a modified document.
        QVERIFY(titles.isEmpty() || titles.last().at(0).toString() == QStringLiteral("plain.txt"));
        // Leaving asks nothing.
        QVERIFY(testing_support::runTask(page_->ConfirmLeaveAsync()));
        // A change of the text is one.
        QTest::keyClick(editor(), Qt::Key_End);
        type(editor(), QStringLiteral("!"));
        QVERIFY(page_->isDocumentModified());
        // The bullet before the name is the sign of unsaved changes.
        QCOMPARE(page_->documentTitle(), QStringLiteral("\u2022 plain.txt"));
        // The same length, other characters: a change too.
        editor()->undo();
        // Back at the text of the file the document counts as unmodified again: what matters is
        // the text itself, not how many changes were made.
        QVERIFY(!page_->isDocumentModified());
        // One letter is replaced by its capital, so a comparison of lengths alone would miss it.
        select(editor(), 0, 1);
        type(editor(), QStringLiteral("S"));
        QVERIFY(page_->isDocumentModified());
    }

    void savingFormattedTextShouldSayOnceThatTheFormattingIsNotWritten()
    {
        showFile(QStringLiteral("letter.txt"), QStringLiteral("Dear reader"));
        QTest::keyClick(editor(), Qt::Key_End);
        type(editor(), QStringLiteral(","));
        QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(page_->statusLine()->message().startsWith(QStringLiteral("Saved to ")), 20000);
        // Nothing is formatted yet, so the first save has nothing to warn about.
        QVERIFY(!page_->statusLine()->message().contains(QStringLiteral("not written")));
        select(editor(), 0, 4);
        QTest::keyClick(editor(), Qt::Key_B, Qt::ControlModifier);
        // The old message also starts with "Saved to", and the wait below would be met by it
        // before the second save had ended.
        page_->statusLine()->clearMessage();
        // Typing over the bold word keeps its bold and changes the text, so this save has both a
        // change to write and formatting to leave out.
        type(editor(), QStringLiteral("Hello"));
        QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(page_->statusLine()->message().startsWith(QStringLiteral("Saved to ")), 20000);
        QVERIFY2(page_->statusLine()->message().endsWith(
                     QStringLiteral("the file holds the text alone: bold, italic, underline and strikethrough were not written")),
                 qPrintable(page_->statusLine()->message()));
        // The file holds the bare characters without any markup for the bold word.
        QVERIFY(waitUntil([&] { return contentsOf(page_->documentFile()) == QByteArray("Hello reader,"); }));
        page_->statusLine()->clearMessage();
        type(editor(), QStringLiteral("!"));
        QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(page_->statusLine()->message().startsWith(QStringLiteral("Saved to ")), 20000);
        // The word is still bold, but the notice was given with the save before, and repeating it
        // each time would be noise.
        QVERIFY(!page_->statusLine()->message().contains(QStringLiteral("not written")));
    }

private:
    // Records what is reported as an error during one test. It is made in init and released in
    // cleanup, so counts do not carry over.
    std::unique_ptr<QSignalSpy> errors_;
};

// The test class is declared in a source file and not in a header, so the moc output has to be
// included after it. Without that include the class lacks its meta-object, and Qt Test finds the
// tests through it.
ORVEL_TEST_MAIN(EditingToolsTest)

#include "tst_editing_tools.moc"
