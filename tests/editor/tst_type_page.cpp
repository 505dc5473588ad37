// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EditorTestSupport.h"

#include "pages/MainOrv1Menu.h"
#include "editor/TypePage.h"
#include "pages/types/PageTypes.h"

#include "platform/controls/Button.h"
#include "platform/errors/Error.h"
#include "platform/shell/Frame.h"
#include "platform/controls/Image.h"
#include "platform/text/TextCharacterFormat.h"
#include "platform/text/TextRange.h"
#include "platform/shell/Window.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTextBlock>

#include <memory>

using namespace platform;
using namespace editor_testing;
using Orvel_2_5::TypePage;
using testing_support::waitForWindow;
using testing_support::waitUntil;

namespace {

// The value of a formatting command's property for characters of format, as the property's
// enumeration numbers it.
int valueOf(const QString& command, const QTextCharFormat& format)
{
    // Any weight from QFont::Bold upwards counts as on, so Black reads as On while DemiBold still
    // reads as Off.
    if (command == QLatin1String("Bold"))
        return int(format.fontWeight() >= QFont::Bold ? FormatEffect::On : FormatEffect::Off);
    if (command == QLatin1String("Italic"))
        return int(format.fontItalic() ? FormatEffect::On : FormatEffect::Off);
    if (command == QLatin1String("Strikethrough"))
        return int(format.fontStrikeOut() ? FormatEffect::On : FormatEffect::Off);
    // Any other command name lands here. The shift by one turns NoUnderline (0) and
    // SingleUnderline (1) into the numbers of UnderlineType::None and UnderlineType::Single. Those
    // two are the only underline results the tests compare with this value, so the remaining
    // styles need no matching number.
    return format.underlineStyle() + 1;
}

// Reads the value of the whole selection the way the platform interface reports it, so a mixed
// selection gives Undefined. valueOf() looks at the format of a single character instead, and the
// table test uses both to check one result from two sides. A name other than the first three is
// read as an underline.
int readThroughThePlatform(RichEditBox* editor, const QString& command)
{
    const auto format = editor->Document()->Selection()->CharacterFormat();
    if (command == QLatin1String("Bold"))
        return int(format->Bold());
    if (command == QLatin1String("Italic"))
        return int(format->Italic());
    if (command == QLatin1String("Strikethrough"))
        return int(format->Strikethrough());
    return int(format->Underline());
}

// format without the properties a command writes: what must stay as it was.
QTextCharFormat withoutFormattingProperties(QTextCharFormat format)
{
    // An underline is held in two properties: setUnderlineStyle() writes FontUnderline along with
    // TextUnderlineStyle. Both have to go, or a changed underline would look like a change to some
    // other property.
    for (int property : { QTextFormat::FontWeight, QTextFormat::FontItalic, QTextFormat::FontStrikeOut,
                          QTextFormat::TextUnderlineStyle, QTextFormat::FontUnderline })
        format.clearProperty(property);
    return format;
}

// Formats the characters from from up to, but not including, to, directly in the document and
// without going through the page's commands. value matters for underlines only; the other three
// commands are simply switched on.
void applyPreset(RichEditBox* editor, const QString& command, int from, int to, int value)
{
    // The rows for a uniformly unformatted text pass 0 and 0, which leaves the text as it is.
    if (to <= from)
        return;
    QTextCursor cursor(editor->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    if (command == QLatin1String("Bold"))
        format.setFontWeight(QFont::Bold);
    else if (command == QLatin1String("Italic"))
        format.setFontItalic(true);
    else if (command == QLatin1String("Strikethrough"))
        format.setFontStrikeOut(true);
    else
        format.setUnderlineStyle(QTextCharFormat::UnderlineStyle(value));
    // Merging adds the one property and keeps the colour and size the characters already have.
    // Replacing the format would wipe out what the table test later checks for side effects.
    cursor.mergeCharFormat(format);
}

} // namespace

// Each test starts from a page freshly shown by init() and reaches it through page_ and editor().
// Tests that navigate by themselves or show the page with a parameter work on a different page
// from then on. Errors are collected in errors_, and files are written to and looked up in
// documentsFolder().
class TypePageTest : public QObject, private EditorPageFixture {
    Q_OBJECT

private:
    // Made anew for each test, so a count of 0 or 1 refers to the running test alone.
    std::unique_ptr<QSignalSpy> errors_;

    QString documents(const QString& name) const { return QDir(documentsFolder()).absoluteFilePath(name); }

    // Waits until the file holds bytes (a write runs on a worker thread).
    bool waitForContents(const QString& path, const QByteArray& bytes)
    {
        // An absent file does not pass for an empty one: contentsOf() is expected to give
        // "<missing>" for it, as the test of failing writes checks.
        return waitUntil([&] { return contentsOf(path) == bytes; }, 20000);
    }

    // Finds the dialog by its object name. Callers check the result before using it, since no
    // dialog may come up in time.
    QDialog* waitForWarning() { return waitForWindow<QDialog>(QStringLiteral("ContentDialog")); }

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }
    void init()
    {
        // The spy has to listen before showEditor() runs, or an error reported while the page
        // opens would go uncounted.
        errors_ = std::make_unique<QSignalSpy>(&ErrorReporter::instance(), &ErrorReporter::reported);
        // A dialog of an earlier test may have taken the activation with it.
        Window::Current()->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks in the tests depend on this.
        QVERIFY(QTest::qWaitForWindowActive(Window::Current()));
        QVERIFY(showEditor());
        QVERIFY(waitUntil([&] { return page_->isVisible(); }));
    }

    void cleanup()
    {
        cleanUpAfterEditorTest();
        // An override cursor belongs to the whole application. One that is left set would carry
        // over into the tests that follow, so it is caught at the test that left it.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Not reached when the comparison above fails, which does no harm because init() replaces
        // the spy anyway.
        errors_.reset();
    }

    void pageShouldOpenEmptyWithTheFocusInTheEditor()
    {
        QCOMPARE(textOf(editor()), QString());
        // The focus may arrive only after some turns of the event loop, so it is waited for and
        // not compared at once.
        QVERIFY(waitUntil([&] { return QApplication::focusWidget() == editor(); }));
        QVERIFY(!editor()->isReadOnly());
        for (const char* name : { "BoldButton", "ItalicButton", "UnderlineButton", "StrikethroughButton" }) {
            Button* format = button(QLatin1String(name));
            // The pointer is checked first, with the name as the message, so that a missing button
            // fails by name instead of crashing on the next line.
            QVERIFY2(format, name);
            QVERIFY(!format->icon().isNull());
            QVERIFY(!format->toolTip().isEmpty());
            QVERIFY(!format->accessibleName().isEmpty());
            // A click on a format button leaves the focus, and with it the selection, in the editor.
            QCOMPARE(format->focusPolicy(), Qt::TabFocus);
        }
        for (const char* name : { "DiskImage", "BackButton" }) {
            QVERIFY2(image(QLatin1String(name)), name);
            // As with the format buttons, the images can be reached with the Tab key, but a click
            // on them does not take the focus from the editor.
            QCOMPARE(image(QLatin1String(name))->focusPolicy(), Qt::TabFocus);
            QVERIFY(!image(QLatin1String(name))->icon().isNull());
            QVERIFY(!image(QLatin1String(name))->accessibleName().isEmpty());
        }
        QVERIFY(button(QStringLiteral("MenuNotClosed")));
        QVERIFY(button(QStringLiteral("MenuButton")));
    }

    void newFileFromTheMainMenuShouldOpenAnEmptyEditor()
    {
        // This text goes into the page that is about to be left; it must not turn up in the page
        // opened afterwards.
        type(editor(), QStringLiteral("left behind"));
        rootFrame()->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
        // Deletes the page that was left right now instead of at some later turn of the event
        // loop, so only the menu remains when its button is looked up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::mouseClick(rootFrame()->Content()->findChild<Button*>(QStringLiteral("NewFile1")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The new page was opened by the menu's button and not by showEditor(), so page_ has to be
        // set here before editor() is used again.
        page_ = qobject_cast<TypePage*>(rootFrame()->Content());
        QVERIFY(page_);
        QCOMPARE(textOf(editor()), QString());
    }

    void connectShouldRefuseAnElementOfTheWrongKind_data()
    {
        QTest::addColumn<int>("connectionId");
        // The numbers 1 to 9 are the whole table. A QLabel is the wrong kind of element for each
        // of them, so one label serves all nine rows.
        for (int id = 1; id <= 9; ++id)
            QTest::addRow("element %d", id) << id;
    }
    void connectShouldRefuseAnElementOfTheWrongKind()
    {
        QFETCH(int, connectionId);
        QLabel label;
        // The refusal has to leave the page's existing elements in place. Typing afterwards shows
        // that the editor is still usable after a failed call for any of the numbers.
        QVERIFY_THROWS_EXCEPTION(InvalidCastError, page_->Connect(connectionId, &label));
        // The page keeps working with the elements it has.
        type(editor(), QStringLiteral("still here"));
        QCOMPARE(textOf(editor()), QStringLiteral("still here"));
    }

    void connectShouldIgnoreNumbersOutsideTheTable()
    {
        // Elements that would be taken under a number of the table: outside it, nothing is taken,
        // nothing is wired and nothing is refused.
        QLabel label;
        RichEditBox spareEditor;
        Button spareButton;
        // Two numbers below the table and two above it, with 0 and 10 lying directly next to its
        // ends 1 and 9. Each is tried with the wrong kind of element and with the kinds the table
        // does accept.
        for (int id : { -1, 0, 10, 11 }) {
            page_->Connect(id, &label);
            page_->Connect(id, &spareEditor);
            page_->Connect(id, &spareButton);
        }
        // There is no binding connector to hand out, not even for 1, which is a valid number for
        // Connect().
        QCOMPARE(page_->GetBindingConnector(1, editor()), nullptr);

        type(editor(), QStringLiteral("abc"));
        select(editor(), 0, 3);
        // click() works on a button that was never shown. Had one of the calls above wired it to a
        // command, the selected "abc" would have changed its format, so the Bold value still being
        // off shows that it was not wired.
        spareButton.click();
        QCOMPARE(readThroughThePlatform(editor(), QStringLiteral("Bold")), int(FormatEffect::Off));
        // The commands still act on the page's own editor.
        QTest::mouseClick(button(QStringLiteral("BoldButton")), Qt::LeftButton);
        QCOMPARE(readThroughThePlatform(editor(), QStringLiteral("Bold")), int(FormatEffect::On));
        QCOMPARE(textOf(&spareEditor), QString());
        QCOMPARE(errors_->count(), 0);
    }

    // presetFrom and presetTo bound the characters formatted beforehand, and anchor and position
    // give the selection. read is the value expected before any click, and afterFirst and
    // afterSecond those after one and two clicks. The text is "abcdef", so a selection from 1 to 5
    // covers "bcde" and leaves one character on either side that must not change.
    void formattingCommandsShouldFollowTheirTable_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("presetFrom");
        QTest::addColumn<int>("presetTo");
        QTest::addColumn<int>("presetValue");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("read");
        QTest::addColumn<int>("afterFirst");
        QTest::addColumn<int>("afterSecond");
        const int off = int(FormatEffect::Off), on = int(FormatEffect::On), undefined = int(FormatEffect::Undefined);
        for (const char* command : { "Bold", "Italic", "Strikethrough" }) {
            QTest::addRow("%s: uniform off becomes on, then off", command) << command << 0 << 0 << 1 << 1 << 5 << off << on << off;
            QTest::addRow("%s: uniform on becomes off, then on", command) << command << 0 << 6 << 1 << 1 << 5 << on << off << on;
            // Only "c", the character at 2, is on within the selected "bcde", so the selection
            // reads as undefined. A mixed selection is switched on as a whole first, and only the
            // second click switches it off.
            QTest::addRow("%s: mixed becomes on, then off", command) << command << 2 << 3 << 1 << 1 << 5 << undefined << on << off;
            // Anchor 5 and position 1 select the same four characters with the caret at the front.
            // The outcome must not depend on the direction.
            QTest::addRow("%s: mixed, selected backwards, becomes on", command) << command << 2 << 3 << 1 << 5 << 1 << undefined << on << off;
            // The preset covers "ef", of which only "e" is selected. QTextCursor::charFormat() at
            // position 5 describes the character before it, that same "e", so a reading taken from
            // there alone would say on instead of undefined.
            QTest::addRow("%s: on at the selection's end only", command) << command << 4 << 6 << 1 << 1 << 5 << undefined << on << off;
        }
        const int none = int(UnderlineType::None), single = int(UnderlineType::Single);
        const QString u = QStringLiteral("Underline");
        // The preset range is empty here, so its value of 0 is never applied.
        QTest::newRow("Underline: none becomes single, then none") << u << 0 << 0 << 0 << 1 << 5 << none << single << none;
        QTest::newRow("Underline: single becomes none, then single") << u << 0 << 6 << int(QTextCharFormat::SingleUnderline) << 1 << 5 << single << none << single;
        QTest::newRow("Underline: partly single becomes single, then none")
            << u << 2 << 3 << int(QTextCharFormat::SingleUnderline) << 1 << 5 << int(UnderlineType::Undefined) << single << none;
        QTest::newRow("Underline: partly single, selected backwards")
            << u << 2 << 3 << int(QTextCharFormat::SingleUnderline) << 5 << 1 << int(UnderlineType::Undefined) << single << none;
        // Only a selection that is single throughout is switched off. A wave, like the dash and
        // the dots below, first turns into a single underline and needs a second click to go away.
        QTest::newRow("Underline: wave becomes single, then none")
            << u << 0 << 6 << int(QTextCharFormat::WaveUnderline) << 1 << 5 << int(UnderlineType::Wave) << single << none;
        QTest::newRow("Underline: dash becomes single, then none")
            << u << 0 << 6 << int(QTextCharFormat::DashUnderline) << 1 << 5 << int(UnderlineType::Dash) << single << none;
        QTest::newRow("Underline: dotted becomes single, then none")
            << u << 0 << 6 << int(QTextCharFormat::DotLine) << 1 << 5 << int(UnderlineType::Dotted) << single << none;
        // The wave covers "def" and the test itself adds a single underline to "abc". The
        // selection from 2 to 5 then holds a single "c" and a waved "de": all underlined, yet with
        // no common value.
        QTest::newRow("Underline: wave and single mixed becomes single")
            << u << 3 << 6 << int(QTextCharFormat::WaveUnderline) << 2 << 5 << int(UnderlineType::Undefined) << single << none;
    }
    void formattingCommandsShouldFollowTheirTable()
    {
        QFETCH(QString, command);
        QFETCH(int, presetFrom);
        QFETCH(int, presetTo);
        QFETCH(int, presetValue);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(int, read);
        QFETCH(int, afterFirst);
        QFETCH(int, afterSecond);

        RichEditBox* box = editor();
        // A colour over "abc" and a size over "def": a command that touched another property shows.
        QTextCursor cursor(box->document());
        QTextCharFormat red;
        red.setForeground(Qt::red);
        cursor.insertText(QStringLiteral("abc"), red);
        QTextCharFormat large;
        large.setFontPointSize(20);
        cursor.insertText(QStringLiteral("def"), large);
        // Supplies the other half of the row that mixes wave and single. The condition recognises
        // that row by its wave starting at 3, so another row with the same two values would get
        // the single underline as well.
        if (command == QLatin1String("Underline") && presetValue == int(QTextCharFormat::WaveUnderline) && presetFrom == 3)
            applyPreset(box, command, 0, 3, int(QTextCharFormat::SingleUnderline));
        applyPreset(box, command, presetFrom, presetTo, presetValue);
        select(box, anchor, position);
        // The editor needs the focus before the click, otherwise the check that the click leaves
        // it there would prove nothing.
        box->setFocus();
        QVERIFY(waitUntil([&] { return QApplication::focusWidget() == box; }));
        // Taken after the preset and before the first click. Both clicks are compared with this
        // one state, so a side effect of the first is still seen after the second.
        const QList<QTextCharFormat> before = formatsOf(box->document());
        // Puts a backward selection in order for the loop below: anchor 5 and position 1 become
        // start 1 and end 5.
        const int start = std::min(anchor, position), end = std::max(anchor, position);
        QCOMPARE(readThroughThePlatform(box, command), read);

        Button* commandButton = button(command + QLatin1String("Button"));
        QVERIFY(commandButton);
        for (int expected : { afterFirst, afterSecond }) {
            QTest::mouseClick(commandButton, Qt::LeftButton);
            QCOMPARE(readThroughThePlatform(box, command), expected);
            const QList<QTextCharFormat> after = formatsOf(box->document());
            for (int i = 0; i < 6; ++i) {
                // end is exclusive. With start 1 and end 5 the characters 0 and 5 must be exactly
                // as before, while 1 to 4 may differ in the command's own property only.
                if (i < start || i >= end) {
                    QVERIFY2(after.at(i) == before.at(i), qPrintable(QStringLiteral("character %1 outside the selection changed").arg(i)));
                } else {
                    // Checked character by character, so the result does not rest on the
                    // platform's combined reading alone.
                    QCOMPARE(valueOf(command, after.at(i)), expected);
                    QVERIFY2(withoutFormattingProperties(after.at(i)) == withoutFormattingProperties(before.at(i)),
                             qPrintable(QStringLiteral("another property of character %1 changed").arg(i)));
                }
            }
            // Anchor and position are compared separately and not as start and end, so a command
            // that turned a backward selection round would fail here.
            QCOMPARE(box->textCursor().anchor(), anchor);
            QCOMPARE(box->textCursor().position(), position);
            QCOMPARE(QApplication::focusWidget(), box);
        }
        QCOMPARE(textOf(box), QStringLiteral("abcdef"));
        QCOMPARE(errors_->count(), 0);
    }

    void commandsOnTheInsertionPointShouldSetTheFormatOfWhatIsTypedNext_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("off");
        for (const char* command : { "Bold", "Italic", "Strikethrough" })
            QTest::newRow(command) << command << int(FormatEffect::On) << int(FormatEffect::Off);
        QTest::newRow("Underline") << QStringLiteral("Underline") << int(UnderlineType::Single) << int(UnderlineType::None);
    }
    void commandsOnTheInsertionPointShouldSetTheFormatOfWhatIsTypedNext()
    {
        QFETCH(QString, command);
        QFETCH(int, on);
        QFETCH(int, off);
        RichEditBox* box = editor();
        box->setFocus();
        type(box, QStringLiteral("abcdef"));
        // Equal ends make an insertion point between "c" and "d".
        select(box, 3, 3);
        const QList<QTextCharFormat> before = formatsOf(box->document());
        Button* commandButton = button(command + QLatin1String("Button"));

        QTest::mouseClick(commandButton, Qt::LeftButton);
        // With nothing selected, the command must not alter any character already there; its
        // effect shows only in the platform's reading and in what is typed next.
        QCOMPARE(formatsOf(box->document()), before);
        QCOMPARE(readThroughThePlatform(box, command), on);
        type(box, QStringLiteral("X"));
        // The caret now stands behind the "X", which is on. The second click must switch the
        // format off for the next character and leave the "X" alone.
        QTest::mouseClick(commandButton, Qt::LeftButton);
        QCOMPARE(readThroughThePlatform(box, command), off);
        type(box, QStringLiteral("Y"));

        QCOMPARE(textOf(box), QStringLiteral("abcXYdef"));
        QCOMPARE(valueOf(command, formatAt(box->document(), 3)), on);
        QCOMPARE(valueOf(command, formatAt(box->document(), 4)), off);
        // The "d" was at 3 and has moved to 5 behind the two new characters. It must still have
        // the format it had before.
        QCOMPARE(formatAt(box->document(), 5), before.at(3));
    }

    void backShouldAlwaysAskAndLeaveOnlyOnContinue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("untouched page, Continue") << QString() << QStringLiteral("PrimaryButton") << true;
        QTest::newRow("untouched page, Cancel") << QString() << QStringLiteral("SecondaryButton") << false;
        QTest::newRow("untouched page, closed") << QString() << QStringLiteral("Escape") << false;
        QTest::newRow("with text, Continue") << QStringLiteral("draft\ntext") << QStringLiteral("PrimaryButton") << true;
        QTest::newRow("with text, Cancel") << QStringLiteral("draft\ntext") << QStringLiteral("SecondaryButton") << false;
        QTest::newRow("with text, closed") << QStringLiteral("draft\ntext") << QStringLiteral("Escape") << false;
    }
    void backShouldAlwaysAskAndLeaveOnlyOnContinue()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, leaves);
        RichEditBox* box = editor();
        type(box, typed);
        // An empty page has nothing to select. In "draft" the range from 1 to 4 is "raf", a
        // selection that can be recognised again after the dialog.
        if (!typed.isEmpty())
            select(box, 1, 4);
        // A QPointer turns null when the page is destroyed, which is how the test tells that
        // leaving really deletes it.
        const QPointer<TypePage> page = page_;

        QTest::mouseClick(image(QStringLiteral("BackButton")), Qt::LeftButton);
        QDialog* dialog = waitForWarning();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("ContentDialogTitle"))->text(), QStringLiteral("Warning"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("ContentDialogContent"))->text(), QStringLiteral("Modifications will not be saved."));
        auto* primary = dialog->findChild<QPushButton*>(QStringLiteral("PrimaryButton"));
        auto* secondary = dialog->findChild<QPushButton*>(QStringLiteral("SecondaryButton"));
        QCOMPARE(primary->text(), QStringLiteral("Continue"));
        QCOMPARE(secondary->text(), QStringLiteral("Cancel"));
        // Escape closes the dialog without either button and has to count as staying on the page.
        if (answer == QLatin1String("Escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(answer == QLatin1String("PrimaryButton") ? primary : secondary, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !dialog->isVisible(); }));

        if (leaves) {
            // The menu may appear some turns of the event loop after the dialog is gone, and the
            // old page may be deleted later still, so each is waited for in turn.
            QVERIFY(waitUntil([&] { return qobject_cast<Orvel_2_5::MainOrv1Menu*>(rootFrame()->Content()) != nullptr; }));
            QVERIFY(waitUntil([&] { return page.isNull(); }));
        } else {
            QCOMPARE(rootFrame()->Content(), page.data());
            QString expected = typed;
            // textOf() separates paragraphs with a carriage return, so "draft\ntext" is expected
            // back as "draft\rtext". replace() changes the string in place, which is why it works
            // on a copy of typed.
            QCOMPARE(textOf(box), expected.replace(QLatin1Char('\n'), QLatin1Char('\r')));
            if (!typed.isEmpty()) {
                QCOMPARE(box->textCursor().anchor(), 1);
                QCOMPARE(box->textCursor().position(), 4);
            }
        }
        QCOMPARE(errors_->count(), 0);
    }

    void continueRightAfterASaveShouldShowANewMainMenu()
    {
        type(editor(), QStringLiteral("saved"));
        saveAs(QStringLiteral("kept"));
        // Waits for the write to end, so the page is left with its text already in the file. The
        // warning is still expected: having saved does not suppress the question.
        QVERIFY(waitForContents(documents(QStringLiteral("kept.py")), "saved"));
        QTest::mouseClick(image(QStringLiteral("BackButton")), Qt::LeftButton);
        QDialog* dialog = waitForWarning();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("PrimaryButton")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return qobject_cast<Orvel_2_5::MainOrv1Menu*>(rootFrame()->Content()) != nullptr; }));
    }

    void aNewDocumentShouldBeSavedWithLineFeeds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("expected");
        // Saving an empty editor still creates a file, one of zero bytes.
        QTest::newRow("empty editor") << QString() << QByteArray();
        QTest::newRow("three paragraphs") << QStringLiteral("a\nb\nc") << QByteArray("a\nb\nc");
        // A line break inside a paragraph ends up in the file as the same line feed that separates
        // paragraphs.
        QTest::newRow("a typed line break") << QStringLiteral("a\vb") << QByteArray("a\nb");
        // The last paragraph is empty, so the file ends with exactly one line feed: none is
        // dropped and none is added.
        QTest::newRow("a final empty paragraph") << QStringLiteral("end\n") << QByteArray("end\n");
        // QTextDocument::toPlainText() turns no-break spaces into ordinary ones, so a text taken
        // that way would fail this row. The last character is a surrogate pair in UTF-16 and must
        // come out as one four-byte UTF-8 sequence.
        QTest::newRow("no-break spaces and other characters") << QStringLiteral("a\u00A0b é \U0001F600")
                                                              << QStringLiteral("a\u00A0b é \U0001F600").toUtf8();
    }
    void aNewDocumentShouldBeSavedWithLineFeeds()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, expected);
        type(editor(), typed);
        saveAs(QStringLiteral("text"));
        const QString path = documents(QStringLiteral("text.py"));
        // Checked on its own so that, in the row with an empty editor, a file that was never
        // created is told apart from one that is rightly empty.
        QVERIFY(waitUntil([&] { return QFileInfo::exists(path); }, 20000));
        QVERIFY(waitForContents(path, expected));
        QVERIFY(!contentsOf(path).startsWith("\xEF\xBB\xBF") || expected.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(errors_->count(), 0);
    }

    void formatsShouldNeverReachTheFile()
    {
        RichEditBox* box = editor();
        type(box, QStringLiteral("plain\nbold italic under strike"));
        // "plain" and its paragraph end take the positions 0 to 5, and the second paragraph is 24
        // characters long, so 6 to 30 selects exactly that paragraph.
        select(box, 6, 30);
        for (const char* name : { "BoldButton", "ItalicButton", "UnderlineButton", "StrikethroughButton" })
            QTest::mouseClick(button(QLatin1String(name)), Qt::LeftButton);
        saveAs(QStringLiteral("formatted"));
        QVERIFY(waitForContents(documents(QStringLiteral("formatted.py")), "plain\nbold italic under strike"));
        // The editor keeps its formats, its selection and the focus.
        QCOMPARE(Window::Current()->focusWidget(), box);
        QCOMPARE(box->Document()->Selection()->CharacterFormat()->Bold(), FormatEffect::On);
        QCOMPARE(box->textCursor().anchor(), 6);
        QCOMPARE(box->textCursor().position(), 30);
    }

    void everyFileTypeShouldGetTheSameBytes()
    {
        type(editor(), QStringLiteral("same\ntext"));
        saveAs(QStringLiteral("one"), 0);
        QVERIFY(waitForContents(documents(QStringLiteral("one.py")), "same\ntext"));
        saveAs(QStringLiteral("two"), 1);
        QVERIFY(waitForContents(documents(QStringLiteral("two.html")), "same\ntext"));
        // The file type chosen in the dialog decides the ending of the name and nothing about the
        // contents.
        QCOMPARE(contentsOf(documents(QStringLiteral("one.py"))), contentsOf(documents(QStringLiteral("two.html"))));
    }

    void twoSavesShouldAskTwice()
    {
        type(editor(), QStringLiteral("first"));
        saveAs(QStringLiteral("first"));
        QVERIFY(waitForContents(documents(QStringLiteral("first.py")), "first"));
        type(editor(), QStringLiteral(" and second"));
        // The second dialog proposes first.py; the name typed over it is the one saved.
        ReplaceAnswerer answerer(QMessageBox::No);
        saveAs(QStringLiteral("second"));
        QVERIFY(waitForContents(documents(QStringLiteral("second.py")), "first and second"));
        // The first file keeps its old text, so the second save went to its own file and did not
        // follow the editor's contents into the earlier one.
        QCOMPARE(contentsOf(documents(QStringLiteral("first.py"))), QByteArray("first"));
        QCOMPARE(answerer.asked, 0);
    }

    void anExistingFileShouldBeReplacedWhole()
    {
        const QString path = documents(QStringLiteral("old.py"));
        // The old contents are far longer than the three bytes that replace them, so a write that
        // did not cut the file off would leave a visible rest behind.
        writeFile(path, QByteArray("a much longer text that was there before\r\nwith two lines\r\n"));
        type(editor(), QStringLiteral("new"));
        ReplaceAnswerer answerer(QMessageBox::Yes);
        // The name already has its ending and must not receive a second one: path is old.py.
        saveAs(QStringLiteral("old.py"));
        QVERIFY(waitForContents(path, "new"));
        QCOMPARE(answerer.asked, 1);
    }

    void cancellingShouldWriteNothing()
    {
        type(editor(), QStringLiteral("not saved"));
        QTest::mouseClick(image(QStringLiteral("DiskImage")), Qt::LeftButton);
        QFileDialog* dialog = waitForSavePicker();
        QVERIFY(dialog);
        pressCancel(dialog);
        QVERIFY(waitUntil([&] { return !dialog->isVisible(); }));
        // Gives anything still queued after the dialog closed a chance to run, so that a late
        // write would show in the folder below.
        QCoreApplication::processEvents();
        // Hidden entries are listed too, so a temporary file left behind would also fail the test.
        QCOMPARE(QDir(documentsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(errors_->count(), 0);
        QCOMPARE(textOf(editor()), QStringLiteral("not saved"));
    }

    void theTextShouldBeTakenOnceTheDialogHasClosed()
    {
        type(editor(), QStringLiteral("before"));
        QTest::mouseClick(image(QStringLiteral("DiskImage")), Qt::LeftButton);
        QFileDialog* dialog = waitForSavePicker();
        QVERIFY(dialog);
        editor()->moveCursor(QTextCursor::End);
        // Changes the document directly and not through key events, so it works while the save
        // dialog is open. The file must then hold both parts, which shows that the text was not
        // copied when the disk was clicked.
        editor()->insertPlainText(QStringLiteral(" and during"));
        typeFileNameAndEnter(dialog, QStringLiteral("late"));
        QVERIFY(waitForContents(documents(QStringLiteral("late.py")), "before and during"));
    }

    void aFailingWriteShouldBeReportedAndLoseNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("a folder that does not exist") << QStringLiteral("missing/folder/x.py") << false;
        // Here the file can be opened, but the text does not fit. The old contents survive only if
        // they are not given up before the new ones are completely written.
        QTest::newRow("an existing file on a full disk") << QStringLiteral("existing.py") << true;
    }
    void aFailingWriteShouldBeReportedAndLoseNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, fileExists);
        const QString path = documents(name);
        const QByteArray old("the old contents, which must survive");
        if (fileExists)
            writeFile(path, old);
        RichEditBox* box = editor();
        // Two hundred lines of 34 characters make at least 6800 bytes, well over the limit of 1024
        // set below, so the write cannot succeed.
        type(box, lines(200, QStringLiteral("text that does not fit on the disk")));
        // A backward selection with a format of its own gives the checks at the end something to
        // lose: direction, position and formatting.
        select(box, 10, 4);
        box->Document()->Selection()->CharacterFormat()->Bold(FormatEffect::On);
        const QString text = textOf(box);
        const QList<QTextCharFormat> formats = formatsOf(box->document());

        {
            // The limit holds only inside this block. The wait for the error has to be in here as
            // well, since the write runs on a worker thread, and the limit must be gone before the
            // second save.
            FileSizeLimit full(1024);
            ReplaceAnswerer answerer(QMessageBox::Yes);
            saveAs(name);
            QVERIFY(errors_->wait(20000));
        }
        QCOMPARE(errors_->count(), 1);
        // The message has to name the file, so the user can tell which save failed.
        QVERIFY2(errors_->at(0).at(0).toString().contains(QFileInfo(path).fileName()), qPrintable(errors_->at(0).at(0).toString()));
        QCOMPARE(contentsOf(path), fileExists ? old : QByteArray("<missing>"));
        // Apart from the old file nothing may remain, not even a hidden temporary file. For the
        // folder that does not exist the list is empty anyway.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 fileExists ? QStringList { QFileInfo(path).fileName() } : QStringList());
        QCOMPARE(rootFrame()->Content(), page_.data());
        QCOMPARE(textOf(box), text);
        QCOMPARE(formatsOf(box->document()), formats);
        QCOMPARE(box->textCursor().anchor(), 10);
        QCOMPARE(box->textCursor().position(), 4);
        // And the program goes on: the next save works.
        saveAs(QStringLiteral("afterwards"));
        // text comes from textOf() and separates paragraphs with carriage returns, while the file
        // has line feeds. The replacement is made on a copy because text is constant.
        QVERIFY(waitForContents(documents(QStringLiteral("afterwards.py")), QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')).toUtf8()));
    }

    void leavingWhileTheSaveDialogIsOpenShouldNotTouchThePage()
    {
        type(editor(), QStringLiteral("gone"));
        QTest::mouseClick(image(QStringLiteral("DiskImage")), Qt::LeftButton);
        QFileDialog* dialog = waitForSavePicker();
        QVERIFY(dialog);
        const QPointer<TypePage> page = page_;
        rootFrame()->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
        // The page is destroyed while its save dialog is still open. The rest of the save then has
        // to notice this and must not use the page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
        // Confirming a name for a page that is gone closes the dialog and does nothing else: no
        // file and no error.
        typeFileNameAndEnter(dialog, QStringLiteral("orphan"));
        QVERIFY(waitUntil([&] { return !dialog->isVisible(); }));
        QCoreApplication::processEvents();
        QVERIFY(!QFileInfo::exists(documents(QStringLiteral("orphan.py"))));
        QCOMPARE(errors_->count(), 0);
    }

    void leavingWhileTheWriteRunsShouldLetItFinish()
    {
        const QString text = lines(100000, QStringLiteral("a large document that takes a moment to write"));
        showEditor(text);
        // showEditor() with a parameter brings up another page, so the spy can only be attached
        // afterwards. This works because the text is put in over later turns of the event loop and
        // the signal is still to come.
        QSignalSpy loaded(page_.data(), &TypePage::textLoaded);
        QVERIFY(loaded.wait(30000));
        QTest::mouseClick(image(QStringLiteral("DiskImage")), Qt::LeftButton);
        // Held in a QPointer because here the dialog's deletion, and not just its closing, marks
        // the moment to go on.
        const QPointer<QFileDialog> dialog = waitForSavePicker();
        QVERIFY(dialog);
        typeFileNameAndEnter(dialog, QStringLiteral("big"));
        // The dialog goes once the save routine has the file; the text is then on its way.
        QVERIFY(waitUntil([&] { return dialog.isNull(); }));
        const QPointer<TypePage> page = page_;
        // From here on the write has to manage without the page and its editor. The complete text
        // is expected in the file although both are destroyed.
        rootFrame()->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
        // A text given without a file is a new document, written with LF.
        QVERIFY(waitForContents(documents(QStringLiteral("big.py")), text.toUtf8()));
        QCOMPARE(errors_->count(), 0);
    }

    void aTextParameterShouldBeLoadedAsParagraphs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("LF") << QStringLiteral("one\ntwo\nthree") << QStringLiteral("one\rtwo\rthree");
        // A carriage return with a line feed is one line end. Counting them separately would put
        // an empty paragraph between the words.
        QTest::newRow("CRLF") << QStringLiteral("one\r\ntwo\r\nthree") << QStringLiteral("one\rtwo\rthree");
        QTest::newRow("CR") << QStringLiteral("one\rtwo\rthree") << QStringLiteral("one\rtwo\rthree");
        // A line end at the very end opens one more, empty paragraph, which textOf() shows as the
        // trailing carriage return.
        QTest::newRow("a final line end") << QStringLiteral("line\r\n") << QStringLiteral("line\r");
        QTest::newRow("no-break spaces") << QStringLiteral("a\u00A0b\n\u00A0") << QStringLiteral("a\u00A0b\r\u00A0");
        // Even an empty text has to be announced with textLoaded, as the test waits for that
        // signal in every row.
        QTest::newRow("empty text") << QString() << QString();
    }
    void aTextParameterShouldBeLoadedAsParagraphs()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        showEditor(QVariant(text));
        QSignalSpy loaded(page_.data(), &TypePage::textLoaded);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(textOf(editor()), expected);
        // Loading must not be something the user can undo, or one undo too many would empty the
        // editor.
        QVERIFY(!editor()->document()->isUndoAvailable());
        QVERIFY(waitUntil([&] { return QApplication::focusWidget() == editor(); }));
    }

    void aLargeTextShouldLoadWhileThePageKeepsAnswering()
    {
        const QString text = lines(200000, QStringLiteral("0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        showEditor(QVariant(text));
        QSignalSpy loaded(page_.data(), &TypePage::textLoaded);
        int turns = 0;
        QTimer ticker;
        // A timer with an interval of 0 fires whenever the event loop is free, so turns counts how
        // often the loop got its turn before the text was complete.
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (loaded.isEmpty())
                ++turns;
        });
        ticker.start(0);
        // A tap meanwhile is answered: the warning comes up while the text still goes in.
        QTest::mouseClick(image(QStringLiteral("BackButton")), Qt::LeftButton);
        QDialog* warning = waitForWarning();
        QVERIFY(warning);
        // Cancel keeps the page, and with it the loading, alive; Continue would leave it.
        QTest::mouseClick(warning->findChild<QPushButton*>(QStringLiteral("SecondaryButton")), Qt::LeftButton);
        // Loading may have finished while the warning was up. wait() waits for a further signal
        // and would then run into its time limit, so the count is looked at first.
        QVERIFY(loaded.count() == 1 || loaded.wait(60000));
        // Had the whole text gone in at once, the loop would hardly have turned in between.
        QVERIFY2(turns > 3, qPrintable(QString::number(turns)));
        // The 200000 lines each end with a line feed, and the last one opens an empty paragraph,
        // which makes 200001.
        QCOMPARE(editor()->document()->blockCount(), 200001);
        QVERIFY(!editor()->document()->isUndoAvailable());
        // Once the text is in, the user must be able to type, and no waiting cursor may remain.
        QVERIFY(!editor()->isReadOnly());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(rootFrame()->Content(), page_.data());
    }

    void aParameterThatIsNotATextShouldBeReportedAndLeaveTheEditorEmpty()
    {
        // QVariant would readily convert this number to the text "42". The page has to go by the
        // type the value really has and refuse it.
        showEditor(QVariant(42));
        // Compared without waiting: the error must have been reported by the time showEditor()
        // returns.
        QCOMPARE(errors_->count(), 1);
        QCOMPARE(textOf(editor()), QString());
        QVERIFY(!editor()->isReadOnly());
    }
};

ORVEL_TEST_MAIN(TypePageTest)

#include "tst_type_page.moc"
