// SPDX-License-Identifier: GPL-3.0-or-later
// Indenting as source editors do: Tab over lines, Shift+Tab, Enter keeping the indentation, the
// indentation a document uses, and the keys in the editor page.
#include "support/EditorTestSupport.h"
#include "support/QtTestMain.h"

#include "editor/Indentation.h"
#include "import/OpenTextFile.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>

using namespace editor_testing;
using Orvel_2_5::Indentation;
using testing_support::waitUntil;

namespace {

// A cursor over document selecting from anchor to position.
QTextCursor selecting(QTextDocument& document, int anchor, int position)
{
    // The anchor is set first and stays put while KeepAnchor moves the position. A position before
    // the anchor gives a selection made backwards, which the edits must treat like a forward one.
    QTextCursor cursor(&document);
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    return cursor;
}

// The text written with "\n" between paragraphs.
QString plain(const QTextDocument& document)
{
    return document.toPlainText();
}

} // namespace

// Tests indentation at two levels. The first part applies Indentation to a bare QTextDocument and
// compares the text, the cursor and the undo history; the second opens an editor page with
// showFile() or showEditor() and sends keys, which also covers how the page finds the unit and
// handles Tab itself. Positions in the data rows count a paragraph end as one character, so in
// "one\ntwo" the second line starts at 4 and the text ends at 7.
class IndentationTest : public QObject, private EditorPageFixture {
    Q_OBJECT

private:
    // An editor page showing text as the file at name (in the documents folder) holds it.
    void showFile(const QString& name, const QString& text)
    {
        const QString path = QDir(documentsFolder()).absoluteFilePath(name);
        QVERIFY(showEditor(QVariant::fromValue(Orvel_2_5::textimport::TextFile { path, text })));
        // The spy needs the page that showEditor() has brought up, so it cannot be made earlier.
        // The helper counts on textLoaded coming after this point and waits up to ten seconds for
        // it.
        QSignalSpy loaded(page_.data(), &Orvel_2_5::TypePage::textLoaded);
        QVERIFY(loaded.wait(10000));
        editor()->setFocus();
        // Key tests compare QApplication::focusWidget() with the editor after Tab, which means
        // something only if the editor had the focus before the first key.
        QVERIFY(waitUntil([&] { return editor()->hasFocus(); }));
    }

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }
    void init()
    {
        platform::Window::Current()->activateWindow();
        // Qt gives a widget the focus only within the active window, so showFile() would wait in
        // vain for hasFocus() without this.
        QVERIFY(QTest::qWaitForWindowActive(platform::Window::Current()));
    }

    void cleanup()
    {
        cleanUpAfterEditorTest();
    }

    // --- The edits, on a document alone ----------------------------------------------------

    void tabShouldIndentEveryLineOfTheSelection_data()
    {
        // anchor and position describe the selection before the edit; selectionStart and
        // selectionEnd describe it afterwards, in positions of the indented text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("indented");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionEnd");
        // Position 5 lies behind the t of "two". Two tabs inserted before it make it 7, while the
        // start moves from 1 out to 0, so that the first line's new tab lies inside the selection
        // and a second Tab works on the same lines.
        QTest::newRow("tabs") << QStringLiteral("one\ntwo\nthree") << QStringLiteral("\t") << 1 << 5
                              << QStringLiteral("\tone\n\ttwo\nthree") << 0 << 7;
        QTest::newRow("four spaces") << QStringLiteral("one\ntwo") << QStringLiteral("    ") << 0 << 7
                                     << QStringLiteral("    one\n    two") << 0 << 15;
        // The selection runs from 6 back to 2. The end becomes 6 + 2 * 2 = 10, just as it would
        // for a forward selection.
        QTest::newRow("two spaces, selected backwards") << QStringLiteral("one\ntwo") << QStringLiteral("  ") << 6 << 2
                                                        << QStringLiteral("  one\n  two") << 0 << 10;
        // The unit goes in front of the indentation already there. The tab of the first line and
        // the two spaces of the second are kept, not converted.
        QTest::newRow("over lines indented already, mixed")
            << QStringLiteral("\tone\n  two") << QStringLiteral("    ") << 0 << 9 << QStringLiteral("    \tone\n      two") << 0 << 17;
        // Position 8 is the very start of "three", where no character of that line is selected.
        // Two tabs move the end to 10, which is still the start of that line.
        QTest::newRow("a selection ending at a line's start leaves that line")
            << QStringLiteral("one\ntwo\nthree") << QStringLiteral("\t") << 0 << 8 << QStringLiteral("\tone\n\ttwo\nthree") << 0 << 10;
        // The tab goes in at 4, exactly where the selection starts. The start must stay at 4 and
        // not be pushed to 5 by the insertion.
        QTest::newRow("the last line, whole") << QStringLiteral("one\ntwo") << QStringLiteral("\t") << 4 << 7
                                              << QStringLiteral("one\n\ttwo") << 4 << 8;
        QTest::newRow("the last line, from the one before") << QStringLiteral("one\ntwo") << QStringLiteral("\t") << 2 << 7
                                                            << QStringLiteral("\tone\n\ttwo") << 0 << 9;
        // The line between gets no unit, so no trailing white space arises. The end moves by two
        // tabs, from 8 to 10, not by three.
        QTest::newRow("empty lines stay empty") << QStringLiteral("one\n\ntwo") << QStringLiteral("\t") << 0 << 8
                                                << QStringLiteral("\tone\n\n\ttwo") << 0 << 10;
    }

    void tabShouldIndentEveryLineOfTheSelection()
    {
        QFETCH(QString, text);
        QFETCH(QString, unit);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QTextDocument document;
        document.setPlainText(text);
        QTextCursor cursor = selecting(document, anchor, position);
        // selectsLines() is the test that separates indenting lines from typing at the cursor;
        // each row here must pass it before indentLines() is applied.
        QVERIFY(Indentation::selectsLines(cursor));
        Indentation(unit).indentLines(cursor);
        // QTEST fetches the expected value from the named column itself, which is why these three
        // columns have no QFETCH above.
        QTEST(plain(document), "indented");
        QTEST(cursor.selectionStart(), "selectionStart");
        QTEST(cursor.selectionEnd(), "selectionEnd");
        // One step of undo takes every line back.
        document.undo();
        QCOMPARE(plain(document), text);
        // setPlainText() clears the undo history, so the indentation is the one thing on it. A
        // step left over here would mean that the lines were changed in separate edits.
        QVERIFY(!document.isUndoAvailable());
    }

    void tabWithinALineShouldNotIndent_data()
    {
        // The text is "one\ntwo". From 1 to 3 is "ne", which reaches the line's end but not its
        // start, so it is no line selection. From 4 to 7 is the whole of "two". From 3 to 4 is
        // nothing but the line break, and that already counts as lines.
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("lines");
        QTest::newRow("no selection") << 2 << 2 << false;
        QTest::newRow("part of a line") << 1 << 3 << false;
        QTest::newRow("a whole line") << 4 << 7 << true;
        QTest::newRow("across a line end") << 3 << 4 << true;
    }

    void tabWithinALineShouldNotIndent()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        QTextDocument document;
        document.setPlainText(QStringLiteral("one\ntwo"));
        QTEST(Indentation::selectsLines(selecting(document, anchor, position)), "lines");
    }

    // One level is a leading tab, or leading spaces up to the width of the unit. A line with less
    // than a level loses what it has, and characters other than indentation are not touched.
    void shiftTabShouldTakeOneLevelOff_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("unindented");
        QTest::newRow("tabs") << QStringLiteral("\tone\n\t\ttwo") << QStringLiteral("\t") << 0 << 10
                              << QStringLiteral("one\n\ttwo");
        QTest::newRow("four spaces") << QStringLiteral("    one\n        two") << QStringLiteral("    ") << 0 << 19
                                     << QStringLiteral("one\n    two");
        QTest::newRow("two spaces") << QStringLiteral("  one\n    two") << QStringLiteral("  ") << 0 << 13
                                    << QStringLiteral("one\n  two");
        QTest::newRow("fewer spaces than a level") << QStringLiteral("  one") << QStringLiteral("    ") << 3 << 3
                                                   << QStringLiteral("one");
        // The two spaces do not fill the level of four, and the tab after them completes it, so
        // the three characters go together as one level.
        QTest::newRow("spaces then a tab") << QStringLiteral("  \tone") << QStringLiteral("    ") << 4 << 4
                                           << QStringLiteral("one");
        // The tab in front is a whole level by itself. The four spaces behind it are the next one
        // and stay.
        QTest::newRow("a tab with spaces after it") << QStringLiteral("\t    one") << QStringLiteral("    ") << 6 << 6
                                                    << QStringLiteral("    one");
        // A tab is one level even where the unit is two spaces, so it is removed whole.
        QTest::newRow("a tab in a file of spaces") << QStringLiteral("\tone") << QStringLiteral("  ") << 0 << 0
                                                   << QStringLiteral("one");
        // The second line starts at 8, so position 10 lies within its indentation. Without a
        // selection that line alone moves, and the first keeps its four spaces.
        QTest::newRow("no selection: the cursor's line") << QStringLiteral("    one\n    two") << QStringLiteral("    ") << 10 << 10
                                                         << QStringLiteral("    one\ntwo");
        QTest::newRow("a line without indentation stays") << QStringLiteral("one\n    two") << QStringLiteral("    ") << 0 << 11
                                                          << QStringLiteral("one\ntwo");
        // Position 5 is the start of the second line, which therefore stays as it is, by the same
        // rule as for Tab.
        QTest::newRow("a selection ending at a line's start leaves that line")
            << QStringLiteral("\tone\n\ttwo") << QStringLiteral("\t") << 0 << 5 << QStringLiteral("one\n\ttwo");
        QTest::newRow("the last line") << QStringLiteral("\tone\n\ttwo") << QStringLiteral("\t") << 6 << 6
                                       << QStringLiteral("\tone\ntwo");
    }

    void shiftTabShouldTakeOneLevelOff()
    {
        QFETCH(QString, text);
        QFETCH(QString, unit);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QTextDocument document;
        document.setPlainText(text);
        QTextCursor cursor = selecting(document, anchor, position);
        // True says that at least one line lost indentation. The row with an unindented first line
        // still gives true, thanks to its second line.
        QVERIFY(Indentation(unit).unindentLines(cursor));
        QTEST(plain(document), "unindented");
        document.undo();
        QCOMPARE(plain(document), text);
        QVERIFY(!document.isUndoAvailable());
    }

    void shiftTabOnLinesWithoutIndentationShouldChangeNothing()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("one\ntwo"));
        QTextCursor cursor = selecting(document, 0, 7);
        // With nothing to take off the result is false, no undo step is recorded and the selection
        // keeps its end. An empty step would make the next undo appear to do nothing.
        QVERIFY(!Indentation(QStringLiteral("    ")).unindentLines(cursor));
        QVERIFY(!document.isUndoAvailable());
        QCOMPARE(cursor.selectionEnd(), 7);
    }

    void enterShouldKeepTheIndentation_data()
    {
        // opener is the character after which a new line goes one level deeper, with an empty
        // string for none. broken is the whole text after Enter, and column is where the cursor
        // then stands in the new line.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("broken");
        QTest::addColumn<int>("column");
        QTest::newRow("spaces kept") << QStringLiteral("    x = 1") << 9 << QStringLiteral("    ") << QString()
                                     << QStringLiteral("    x = 1\n    ") << 4;
        QTest::newRow("tabs kept") << QStringLiteral("\t\tcall();") << 9 << QStringLiteral("\t") << QStringLiteral("{")
                                   << QStringLiteral("\t\tcall();\n\t\t") << 2;
        // The new line gets the four spaces copied from the old one plus one unit: 4 + 4 = 8.
        QTest::newRow("a level more after a colon in Python") << QStringLiteral("    if x:") << 9 << QStringLiteral("    ")
                                                              << QStringLiteral(":") << QStringLiteral("    if x:\n        ") << 8;
        // The opener is looked for behind trailing spaces, so the colon still counts. The two
        // spaces stay on the old line and are not carried over.
        QTest::newRow("a colon and spaces after it") << QStringLiteral("def f():  ") << 10 << QStringLiteral("    ")
                                                     << QStringLiteral(":") << QStringLiteral("def f():  \n    ") << 4;
        QTest::newRow("a level more after a brace") << QStringLiteral("int f() {") << 9 << QStringLiteral("\t")
                                                    << QStringLiteral("{") << QStringLiteral("int f() {\n\t") << 1;
        // The opener given here is the colon, so a brace at the end of the line adds no level.
        QTest::newRow("no brace level in Python") << QStringLiteral("d = {") << 5 << QStringLiteral("    ")
                                                  << QStringLiteral(":") << QStringLiteral("d = {\n") << 0;
        // Position 3 is between a and b. The b moves down behind a copy of the two spaces, and the
        // cursor stands at column 2, right before it.
        QTest::newRow("in the middle of a line") << QStringLiteral("  ab") << 3 << QStringLiteral("  ") << QString()
                                                 << QStringLiteral("  a\n  b") << 2;
        // Only the indentation before the cursor is copied. With the cursor at 2, two spaces stay
        // above, two are copied, and the two that followed the cursor come down with the text: 2 +
        // 2 = 4 before "ab". Copying the full four would push the text to column 6.
        QTest::newRow("within the indentation") << QStringLiteral("    ab") << 2 << QStringLiteral("    ") << QString()
                                                << QStringLiteral("  \n    ab") << 2;
        QTest::newRow("no indentation") << QStringLiteral("ab") << 2 << QStringLiteral("\t") << QString()
                                        << QStringLiteral("ab\n") << 0;
    }

    void enterShouldKeepTheIndentation()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, unit);
        QFETCH(QString, opener);
        QTextDocument document;
        document.setPlainText(text);
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        // An empty opener becomes a null QChar, which stands for no opener. The test for empty
        // comes first because at(0) needs a character to return.
        Indentation(unit, opener.isEmpty() ? QChar() : opener.at(0)).breakLine(cursor);
        QTEST(plain(document), "broken");
        // The cursor starts the new line's text, after its indentation.
        QCOMPARE(cursor.block().blockNumber(), 1);
        QTEST(cursor.positionInBlock(), "column");
        // A single undo must take back the line break together with the indentation put in after
        // it.
        document.undo();
        QCOMPARE(plain(document), text);
    }

    void theUnitShouldBeWhatTheTextUses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unit");
        QTest::newRow("tabs") << QStringLiteral("int f()\n{\n\treturn 1;\n}\n") << QStringLiteral("\t");
        // The indented lines start at 2, 4, 6, 4 and 2 spaces. The unit is the step from one level
        // to the next, 2, and not the depth of some line.
        QTest::newRow("two spaces, nested") << QStringLiteral("a {\n  b {\n    c {\n      d\n    }\n  }\n}\n") << QStringLiteral("  ");
        QTest::newRow("four spaces, nested")
            << QStringLiteral("class A:\n    def f(self):\n        if x:\n            return 1\n        return 2\n") << QStringLiteral("    ");
        // The depths are 8, 8 and 16, so the step is 8; a wide unit must not be taken for two
        // levels of four.
        QTest::newRow("eight spaces") << QStringLiteral("a\n        b\n        c\n                d\n") << QStringLiteral("        ");
        // Two lines start with a tab and one with spaces, so the tab wins. The next row turns the
        // numbers round.
        QTest::newRow("mostly tabs") << QStringLiteral("a\n\tb\n\tc\n    d\n") << QStringLiteral("\t");
        QTest::newRow("mostly spaces") << QStringLiteral("a\n    b\n    c\n\td\n") << QStringLiteral("    ");
        // The single space before each star only lines up the comment. An empty result means that
        // the text gives no hint.
        QTest::newRow("comment stars say nothing") << QStringLiteral("/*\n * one\n * two\n */\nx\n") << QString();
        QTest::newRow("no indentation") << QStringLiteral("one\ntwo\n") << QString();
        // The three spaces stand on a line with nothing else, so they are no indentation and must
        // not suggest a unit of three.
        QTest::newRow("blank lines of spaces say nothing") << QStringLiteral("a\n   \nb\n") << QString();
    }

    void theUnitShouldBeWhatTheTextUses()
    {
        QFETCH(QString, text);
        QTextDocument document;
        document.setPlainText(text);
        QTEST(Indentation::unitUsedIn(document), "unit");
    }

    // The extension in the name selects the language, which gives the opener and a default unit.
    // In a source file the indentation found in the text overrides that unit but not the opener,
    // so a Python file of tabs still has the colon.
    void theUnitShouldFollowTheFileThenTheLanguage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("opener");
        QTest::newRow("Python: four spaces") << QStringLiteral("a.py") << QString() << QStringLiteral("    ") << QStringLiteral(":");
        QTest::newRow("Java: four spaces") << QStringLiteral("A.java") << QString() << QStringLiteral("    ") << QStringLiteral("{");
        QTest::newRow("C: a tab") << QStringLiteral("a.c") << QString() << QStringLiteral("\t") << QStringLiteral("{");
        QTest::newRow("C++: a tab") << QStringLiteral("a.cc") << QString() << QStringLiteral("\t") << QStringLiteral("{");
        QTest::newRow("VBScript: a tab") << QStringLiteral("a.vbs") << QString() << QStringLiteral("\t") << QString();
        QTest::newRow("a Python file of tabs") << QStringLiteral("a.py") << QStringLiteral("if x:\n\ty\n") << QStringLiteral("\t")
                                               << QStringLiteral(":");
        QTest::newRow("a C file of two spaces") << QStringLiteral("a.c") << QStringLiteral("f() {\n  g();\n}\n") << QStringLiteral("  ")
                                                << QStringLiteral("{");
        // The text is indented by four spaces, yet the unit stays a tab: in prose, leading spaces
        // are layout and not levels.
        QTest::newRow("prose: a tab, whatever the text") << QStringLiteral("notes.txt") << QStringLiteral("a\n    b\n")
                                                         << QStringLiteral("\t") << QString();
        // A document without a file has an empty name and is treated like prose, with a tab and no
        // opener.
        QTest::newRow("a new document: a tab") << QString() << QString() << QStringLiteral("\t") << QString();
    }

    void theUnitShouldFollowTheFileThenTheLanguage()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, opener);
        QTextDocument document;
        document.setPlainText(text);
        const Indentation indentation = Indentation::forDocument(document, name);
        QTEST(indentation.unit(), "unit");
        QCOMPARE(indentation.opener(), opener.isEmpty() ? QChar() : opener.at(0));
    }

    // --- The keys in the editor ----------------------------------------------------------

    void ctrlATabShouldIndentEverythingAndDeleteNothing()
    {
        const QString text = QStringLiteral("def f():\n    return 1\n");
        showFile(QStringLiteral("f.py"), text);
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor(), Qt::Key_Tab);
        // textOf() gives paragraph ends as "\r". The text ends with a line break, so an empty last
        // line is selected too, and it gets no spaces.
        QCOMPARE(textOf(editor()), QStringLiteral("    def f():\r        return 1\r"));
        // Tab normally moves the focus to the next widget, so the editor has to keep the key for
        // itself.
        QCOMPARE(QApplication::focusWidget(), editor());
        // Sent here as Key_Tab with the Shift modifier, and in a later test as Key_Backtab; the
        // editor must take both forms. It acts on both lines because they are still selected after
        // the first Tab.
        QTest::keyClick(editor(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(textOf(editor()), QStringLiteral("def f():\r    return 1\r"));
        // Tab and Shift+Tab are separate undo steps. The first undo brings back the indented text,
        // the second the text as loaded.
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(textOf(editor()), QStringLiteral("    def f():\r        return 1\r"));
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(textOf(editor()), QStringLiteral("def f():\r    return 1\r"));
    }

    void ctrlATabInAOneLineTextShouldIndentIt()
    {
        showFile(QStringLiteral("one.c"), QStringLiteral("x = 1;"));
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        // The selection has no line break in it but covers a whole line, so it counts as lines.
        // Otherwise the tab would replace "x = 1;".
        QTest::keyClick(editor(), Qt::Key_Tab);
        QCOMPARE(textOf(editor()), QStringLiteral("\tx = 1;"));
    }

    void theKeysShouldIndentAsTheLanguageDoes()
    {
        showFile(QStringLiteral("g.py"), QString());
        // Tab at the cursor of a source file types the unit; Enter keeps the indentation, a level
        // more after a colon; Shift+Tab takes a level off without a selection too.
        type(editor(), QStringLiteral("if x:\ny = 1\nz = 2"));
        // The typed text holds no indentation: the spaces before y come from the colon, those
        // before z from Enter copying the line above.
        QCOMPARE(textOf(editor()), QStringLiteral("if x:\r    y = 1\r    z = 2"));
        // The cursor is at the end of the last line with nothing selected, so that line alone
        // loses its level.
        QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(textOf(editor()), QStringLiteral("if x:\r    y = 1\rz = 2"));
        QCOMPARE(QApplication::focusWidget(), editor());
        // At column 0 Tab types a full unit of four spaces and leaves the cursor at column 4,
        // right before z.
        QTest::keyClick(editor(), Qt::Key_Home);
        QTest::keyClick(editor(), Qt::Key_Tab);
        QCOMPARE(textOf(editor()), QStringLiteral("if x:\r    y = 1\r    z = 2"));
        QTest::keyClick(editor(), Qt::Key_Right);
        // Column 5 is deliberately between two stops. There Tab fills up to the next stop instead
        // of adding a whole unit: three spaces, which with the one already there make the four
        // before "=".
        QCOMPARE(editor()->textCursor().positionInBlock(), 5);
        QTest::keyClick(editor(), Qt::Key_Tab);
        // From column 5 to the next stop at 8, before the space that was there.
        QCOMPARE(textOf(editor()), QStringLiteral("if x:\r    y = 1\r    z    = 2"));
    }

    void tabInProseShouldTypeATab()
    {
        QVERIFY(showEditor());
        editor()->setFocus();
        type(editor(), QStringLiteral("    Dear reader,\nthanks"));
        QTest::keyClick(editor(), Qt::Key_Tab);
        // Enter keeps the four spaces in prose as well, but Tab types a real tab in spite of them,
        // since the unit of a new document does not follow its text.
        QCOMPARE(textOf(editor()), QStringLiteral("    Dear reader,\r    thanks\t"));
        QCOMPARE(QApplication::focusWidget(), editor());
    }
};

ORVEL_TEST_MAIN(IndentationTest)

#include "tst_indentation.moc"
