// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EditorTestSupport.h"
#include "support/LaunchedApp.h"

#include "editor/TypePage.h"
#include "pages/MainOrv1Menu.h"
#include "pages/MainSettings1Menu.h"
#include "pages/Login.h"
#include "pages/types/PageTypes.h"

#include "platform/shell/Application.h"
#include "platform/shell/Frame.h"
#include "platform/shell/TabView.h"
#include "platform/shell/Window.h"
#include "platform/text/RichEditBox.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTextCursor>
#include <QTemporaryDir>

using namespace platform;
using namespace editor_testing;
using Orvel_2_5::TypePage;
using testing_support::waitForWindow;
using testing_support::waitUntil;

namespace {

// Runs the application in one process and checks its tabbed window from outside, through launches,
// key presses, clicks and the texts, titles and files that result. The helpers before the class
// look pages up by tab index at the moment of the call, so their answers follow tabs that are
// moved, closed or reused. Application and window are shared by the tests: init() strips the
// window down to one login tab, and cleanup() gets rid of open dialogs and change marks. Launches
// and saves finish later than the call that starts them, so tests wait for a visible result before
// they compare.
TabView* tabs()
{
    return Window::Current()->Tabs();
}

// The editor page tab index shows, or null.
TypePage* editorIn(int index)
{
    // A tab holds a frame, and the frame holds whatever page it last navigated to. A login page or
    // a menu fails the second cast, so null here means "no editor in this tab" and callers use it
    // as that test.
    auto* frame = qobject_cast<Frame*>(tabs()->contentAt(index));
    return frame ? qobject_cast<TypePage*>(frame->Content()) : nullptr;
}

RichEditBox* editorOf(TypePage* page)
{
    // The search goes by object name through the page's whole widget tree. A null page gives null,
    // so editorOf(editorIn(i)) can be nested without a check between.
    return page ? page->findChild<RichEditBox*>(QStringLiteral("Editor")) : nullptr;
}

QPushButton* buttonOf(QWidget* dialog, const char* name)
{
    // The name is the button's object name, such as "PrimaryButton", and not the text on it, which
    // differs from dialog to dialog.
    return dialog ? dialog->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

// The launch a start with these files delivers, as the command line and a hand-over do.
void launchWithFiles(const QStringList& paths)
{
    // The list keeps the paths apart. The joined string cannot do so for a path with a blank in
    // it. The call does not wait for the files to be read; openFiles() adds that wait.
    LaunchActivatedEventArgs args;
    args.ArgumentList = paths;
    args.Arguments = paths.join(QLatin1Char(' '));
    Application::Current()->launch(args);
}

// The files of the tabs, in the order of the tabs (empty for a tab without a document).
QStringList tabFiles()
{
    // An empty entry holds the place of a tab without a file, so list positions equal tab indexes:
    // an untitled editor after a.txt gives { a.txt, "" }. Comparing the whole list therefore
    // checks number, order and content of the tabs at once.
    QStringList files;
    for (int i = 0; i < tabs()->count(); ++i)
        files << (editorIn(i) ? editorIn(i)->documentFile() : QString());
    return files;
}

bool allLoaded()
{
    // Tabs without an editor are passed over, so this is also true while no file has opened yet.
    // It says something about a file only together with a check that tabFiles() names it.
    for (int i = 0; i < tabs()->count(); ++i) {
        if (editorIn(i) && editorOf(editorIn(i))->isLoadingPlainText())
            return false;
    }
    return true;
}

} // namespace

// The window's tabs, each its own frame: opening into tabs, the keys, closing a tab and the
// window over unsaved documents, titles and navigation inside one tab.
class TabsTest : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole run and is deleted with the test object. Files of earlier tests
    // stay in it, which is why most tests use a subfolder of their own.
    QTemporaryDir folder_;

    // Called again for each data row, so a file that an earlier row saved over starts with its
    // first bytes again.
    QString fileWith(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder_.filePath(name);
        // Names may contain folders, as "h/a.txt" does. This also brings back a folder that an
        // earlier data row removed.
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFile(path, bytes);
        return path;
    }

    // Opens paths as a start naming them does and waits until every tab shows its text.
    bool openFiles(const QStringList& paths)
    {
        // Paths are compared as plain strings, so they must be spelled the way the tab's document
        // reports them. The names are checked before allLoaded(), which would be true too early on
        // its own.
        launchWithFiles(paths);
        return waitUntil([&] {
            for (const QString& path : paths) {
                if (!tabFiles().contains(path))
                    return false;
            }
            return allLoaded();
        }, 20000);
    }

    void pressOnShownPage(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go where a person's would, to the widget with the focus. With no focus, or with the
        // focus in another window, the main window gets the key instead, so its shortcuts can
        // still be reached.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == Window::Current() ? focus : Window::Current(), key, modifiers);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in initTestCase() skips all the tests, which is right here since none could
        // write its files.
        QVERIFY(folder_.isValid());
        testing_support::launchApp();
        // Some tests close the window and later ones go on in the same process. With Qt's default,
        // closing the last window would ask the application to quit.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Every test starts from one tab on the login page, as a first start shows it.
    void init()
    {
        // Index 0 is removed again and again because the remaining tabs move down. The change mark
        // is cleared first so that text typed by the test before does not count as unsaved.
        while (tabs()->count() > 0) {
            if (TypePage* page = editorIn(0))
                editorOf(page)->document()->setModified(false);
            tabs()->removeTab(0);
        }
        // Objects given to deleteLater() normally wait for the event loop. Sending these events
        // now destroys them before the next launch, so nothing of the last test lives on into this
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A launch without files opens the login tab, and also shows the window again if the test
        // before closed it. The checks below make a bad start fail here and not halfway through a
        // test.
        Application::Current()->launch(LaunchActivatedEventArgs {});
        QVERIFY(QTest::qWaitForWindowActive(Window::Current()));
        QCOMPARE(tabs()->count(), 1);
        QVERIFY(qobject_cast<Orvel_2_5::Login*>(rootFrame()->Content()));
    }

    // Runs after failed tests too, when a dialog may still be open. Rejecting it is the same as
    // cancelling, so nothing is saved or closed by the clean-up.
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        }
        for (int i = 0; i < tabs()->count(); ++i) {
            if (TypePage* page = editorIn(i))
                editorOf(page)->document()->setModified(false);
        }
    }

    void oneTabShowsNoBar()
    {
        // isHidden() asks about the bar's own state, whatever its parents do. The tab's text is
        // kept up even while the bar is hidden, so it is right as soon as a second tab brings the
        // bar out.
        QVERIFY(tabs()->tabBar()->isHidden());
        QCOMPARE(tabs()->tabBar()->tabText(0), QStringLiteral("Welcome"));
    }

    void twoFilesOnTheCommandLineOpenEachInATabInOrder()
    {
        const QString a = fileWith(QStringLiteral("a.py"), "print('a')\n");
        const QString b = fileWith(QStringLiteral("b.txt"), "bee\n");
        QVERIFY(openFiles({ a, b }));
        // The login page held nothing: the first file took its tab.
        QCOMPARE(tabFiles(), QStringList({ a, b }));
        // The file opened last is the one shown, so index 1 and the window title both belong to
        // b.txt.
        QCOMPARE(tabs()->currentIndex(), 1);
        QVERIFY(tabs()->tabBar()->isVisible());
        QCOMPARE(tabs()->tabBar()->tabText(0), QStringLiteral("a.py"));
        QCOMPARE(tabs()->tabBar()->tabText(1), QStringLiteral("b.txt"));
        QCOMPARE(tabs()->tabBar()->tabToolTip(0), QDir::toNativeSeparators(a));
        // The editor's text ends its lines with \r, whatever the file has: "bee\n" on disk is
        // compared as "bee\r". Saving turns this back, as the tests that read the file show.
        QCOMPARE(textOf(editorOf(editorIn(0))), QStringLiteral("print('a')\r"));
        QCOMPARE(textOf(editorOf(editorIn(1))), QStringLiteral("bee\r"));
        QCOMPARE(Window::Current()->windowTitle(), QStringLiteral("b.txt \u2014 Orvel 2.5"));
    }

    void aHandOverOfAThirdFileAddsATabAndShowsIt()
    {
        const QString a = fileWith(QStringLiteral("h/a.txt"), "a\n");
        const QString b = fileWith(QStringLiteral("h/b.txt"), "b\n");
        const QString c = fileWith(QStringLiteral("h/c.txt"), "c\n");
        QVERIFY(openFiles({ a, b }));
        // The cursor of a freshly loaded text is at its start, so typed text comes before the
        // file's: "unsaved " and "b" give "unsaved b".
        type(editorOf(editorIn(1)), QStringLiteral("unsaved "));
        // With the first tab shown, the order a, b, c proves that the new tab goes to the end and
        // not next to the current one.
        tabs()->setCurrentIndex(0);
        QVERIFY(openFiles({ c }));
        QCOMPARE(tabFiles(), QStringList({ a, b, c }));
        QCOMPARE(tabs()->currentIndex(), 2);
        QVERIFY(Window::Current()->isActivated());
        // Nothing was asked, and the other documents are as they were.
        QVERIFY(!waitForWindow<QDialog>(QString(), 100));
        QCOMPARE(textOf(editorOf(editorIn(1))), QStringLiteral("unsaved b\r"));
        QCOMPARE(textOf(editorOf(editorIn(0))), QStringLiteral("a\r"));
    }

    void aFileAlreadyOpenIsShownInItsTab_data()
    {
        QTest::addColumn<QString>("again");
        // All three spellings lead to same/one.txt. Comparing path strings would find only the
        // first.
        QTest::newRow("the same path") << QStringLiteral("same/one.txt");
        QTest::newRow("through ..") << QStringLiteral("same/sub/../one.txt");
        QTest::newRow("through a link") << QStringLiteral("link/one.txt");
    }
    void aFileAlreadyOpenIsShownInItsTab()
    {
        QFETCH(QString, again);
        const QString one = fileWith(QStringLiteral("same/one.txt"), "one\n");
        const QString two = fileWith(QStringLiteral("same/two.txt"), "two\n");
        // The system resolves "same/sub/.." only if "sub" exists. The link stays from the first
        // row on; for later rows link() returns false and the old link serves.
        QDir().mkpath(folder_.filePath(QStringLiteral("same/sub")));
        QFile::link(folder_.filePath(QStringLiteral("same")), folder_.filePath(QStringLiteral("link")));
        QVERIFY(openFiles({ one, two }));
        // The typed text is the witness: if the file were read again into its tab, "kept " would
        // be gone.
        type(editorOf(editorIn(0)), QStringLiteral("kept "));
        // openFiles() would not do here, because the tab keeps the path it was first opened with
        // and the other spellings never turn up in tabFiles(). The wait is for the tab instead,
        // which moves from 1, the last file opened, to 0.
        launchWithFiles({ folder_.filePath(again) });
        QVERIFY(waitUntil([] { return tabs()->currentIndex() == 0; }));
        // One more turn for an open that would have gone on reading.
        QTest::qWait(50);
        QCOMPARE(tabs()->count(), 2);
        QCOMPARE(textOf(editorOf(editorIn(0))), QStringLiteral("kept one\r"));
    }

    void twoStartsWithTheSameFileGiveOneTab()
    {
        const QString path = fileWith(QStringLiteral("twice.txt"), "twice\n");
        // The file is named twice in one launch and once more in a second one, with no wait
        // between, so the later requests can arrive while the first is still being read.
        launchWithFiles({ path, path });
        launchWithFiles({ path });
        QVERIFY(waitUntil([&] { return tabFiles().contains(path) && allLoaded(); }, 20000));
        // The condition above is met by the first tab alone. The extra time lets a late duplicate
        // appear before the whole list is compared.
        QTest::qWait(100);
        QCOMPARE(tabFiles(), QStringList({ path }));
    }

    void anEmptyUntitledTabIsReusedAndAnythingElseIsNot_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("reused");
        // An empty text stands for "type nothing". Both rows have two tabs before the open, so
        // reuse leaves 2 and a new tab makes 3.
        QTest::newRow("empty untitled") << QString() << true;
        QTest::newRow("untitled with text") << QStringLiteral("draft") << false;
    }
    void anEmptyUntitledTabIsReusedAndAnythingElseIsNot()
    {
        QFETCH(QString, typed);
        QFETCH(bool, reused);
        const QString a = fileWith(QStringLiteral("reuse/a.txt"), "a\n");
        const QString b = fileWith(QStringLiteral("reuse/b.txt"), "b\n");
        QVERIFY(openFiles({ a }));
        pressOnShownPage(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(waitUntil([] { return tabs()->count() == 2 && editorIn(1) && editorIn(1)->documentFile().isEmpty(); }));
        QCOMPARE(tabs()->currentIndex(), 1);
        // A QPointer turns null if the frame is destroyed, so the comparison further down cannot
        // match a new frame that happens to get the old address.
        const QPointer<Frame> untitled = qobject_cast<Frame*>(tabs()->contentAt(1));
        if (!typed.isEmpty())
            type(editorOf(editorIn(1)), typed);
        QVERIFY(openFiles({ b }));
        QCOMPARE(tabs()->count(), reused ? 2 : 3);
        QCOMPARE(tabFiles().last(), b);
        // Holds for both rows: a reused frame now shows b.txt in place, and one not reused stays
        // at index 1 with b.txt behind it at 2.
        QCOMPARE(tabs()->contentAt(1) == untitled.data(), true);
        if (!reused)
            QCOMPARE(textOf(editorOf(editorIn(1))), typed);
    }

    void theMainMenuOfANewTabIsReusedByItsOpen()
    {
        const QString a = fileWith(QStringLiteral("menu/a.txt"), "a\n");
        QVERIFY(openFiles({ a }));
        pressOnShownPage(Qt::Key_T, Qt::ControlModifier);
        QVERIFY(waitUntil([] { return tabs()->count() == 2; }));
        auto* frame = qobject_cast<Frame*>(tabs()->currentContent());
        QVERIFY(frame && qobject_cast<Orvel_2_5::MainOrv1Menu*>(frame->Content()));
        QCOMPARE(tabs()->tabBar()->tabText(1), QStringLiteral("Main menu"));
        // A page without a document leaves the window title with the program's name alone, while
        // the tab is named after the page.
        QCOMPARE(Window::Current()->windowTitle(), QStringLiteral("Orvel 2.5"));
        const QString b = fileWith(QStringLiteral("menu/b.txt"), "b\n");
        QVERIFY(openFiles({ b }));
        QCOMPARE(tabs()->count(), 2);
        // The same frame at the same index shows that the open navigated inside the tab, and did
        // not close it and add another.
        QCOMPARE(tabs()->contentAt(1), frame);
        QCOMPARE(tabFiles(), QStringList({ a, b }));
    }

    void openKeysInAnEditorOpenIntoANewTab()
    {
        const QString a = fileWith(QStringLiteral("ko/a.txt"), "a\n");
        const QString b = fileWith(QStringLiteral("ko/b.txt"), "b\n");
        QVERIFY(openFiles({ a }));
        // Unsaved text in the first tab shows that opening from an editor neither replaces its
        // document nor asks about it.
        type(editorOf(editorIn(0)), QStringLiteral("mine "));
        QTest::keyClick(editorOf(editorIn(0)), Qt::Key_O, Qt::ControlModifier);
        QFileDialog* picker = waitForWindow<QFileDialog>(QStringLiteral("FileOpenPicker"));
        QVERIFY(picker);
        // As a person does: the folder first, then the file's name in it.
        picker->setDirectory(QFileInfo(b).absolutePath());
        typeFileNameAndEnter(picker, QFileInfo(b).fileName());
        // The result is stored so that the message can list the tabs as they are after the wait,
        // not before it.
        const bool both = waitUntil([&] { return tabFiles() == QStringList({ a, b }) && allLoaded(); }, 20000);
        QVERIFY2(both, qPrintable(tabFiles().join(QLatin1Char(','))));
        QCOMPARE(tabs()->currentIndex(), 1);
        QCOMPARE(textOf(editorOf(editorIn(0))), QStringLiteral("mine a\r"));
        QCOMPARE(textOf(editorOf(editorIn(1))), QStringLiteral("b\r"));
    }

    void ctrlWOnAModifiedTabAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("onDisk");
        // The answer is the object name of the button to click; "Escape" is a key and is handled
        // apart. onDisk tells saving from discarding, since both close the tab.
        QTest::newRow("Save writes and closes") << QStringLiteral("PrimaryButton") << true << QByteArray("more w\n");
        QTest::newRow("Don't Save closes") << QStringLiteral("SecondaryButton") << true << QByteArray("w\n");
        QTest::newRow("Cancel keeps the tab") << QStringLiteral("CloseButton") << false << QByteArray("w\n");
        QTest::newRow("Escape keeps the tab") << QStringLiteral("Escape") << false << QByteArray("w\n");
    }
    void ctrlWOnAModifiedTabAsks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QFETCH(QByteArray, onDisk);
        const QString other = fileWith(QStringLiteral("w/other.txt"), "other\n");
        const QString path = fileWith(QStringLiteral("w/w.txt"), "w\n");
        QVERIFY(openFiles({ other, path }));
        // Goes null when the page is destroyed, which the closing rows wait for: a tab gone from
        // the bar is not enough, its page must be deleted too.
        const QPointer<TypePage> page = editorIn(1);
        type(editorOf(page), QStringLiteral("more "));
        pressOnShownPage(Qt::Key_W, Qt::ControlModifier);
        QDialog* dialog = waitForWindow<QDialog>(QStringLiteral("ContentDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("ContentDialogTitle"))->text(), QStringLiteral("Save the changes to w.txt?"));
        // The bytes made by toLatin1() live until the end of the whole statement, so the pointer
        // passed to buttonOf() is valid during the call.
        if (answer == QLatin1String("Escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(buttonOf(dialog, answer.toLatin1().constData()), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return tabs()->count() == (closes ? 1 : 2); }, 20000));
        QVERIFY(Window::Current()->isVisible());
        // The typed text went in before "w", so Save leaves "more w\n" with the file's own line
        // end, and the other answers leave "w\n".
        QCOMPARE(contentsOf(path), onDisk);
        if (closes) {
            QCOMPARE(tabFiles(), QStringList({ other }));
            QVERIFY(waitUntil([&] { return page.isNull(); }));
        } else {
            QCOMPARE(tabs()->currentIndex(), 1);
            QCOMPARE(textOf(editorOf(page)), QStringLiteral("more w\r"));
        }
    }

    void closingTheLastTabClosesTheWindow()
    {
        QVERIFY(Window::Current()->isVisible());
        // The only tab is the login page from init(), which has nothing to save, so the window
        // closes without a question.
        pressOnShownPage(Qt::Key_W, Qt::ControlModifier);
        QVERIFY(waitUntil([] { return !Window::Current()->isVisible(); }));
        QCOMPARE(tabs()->count(), 0);
    }

    void aMiddleClickClosesTheTabUnderIt()
    {
        const QString a = fileWith(QStringLiteral("m/a.txt"), "a\n");
        const QString b = fileWith(QStringLiteral("m/b.txt"), "b\n");
        QVERIFY(openFiles({ a, b }));
        QTabBar* bar = tabs()->tabBar();
        // The second tab is the one shown and the click is on the first, so this tells closing the
        // tab under the pointer from closing the current one.
        QTest::mouseClick(bar, Qt::MiddleButton, Qt::NoModifier, bar->tabRect(0).center());
        QVERIFY(waitUntil([] { return tabs()->count() == 1; }));
        QCOMPARE(tabFiles(), QStringList({ b }));
    }

    void theShownTabAloneHasACloseButtonThatClosesIt()
    {
        const QString a = fileWith(QStringLiteral("b/a.txt"), "a\n");
        const QString b = fileWith(QStringLiteral("b/b.txt"), "b\n");
        const QString c = fileWith(QStringLiteral("b/c.txt"), "c\n");
        QVERIFY(openFiles({ a, b, c }));
        tabs()->setCurrentIndex(1);
        QTabBar* bar = tabs()->tabBar();
        QWidget* button = bar->tabButton(1, QTabBar::RightSide);
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->accessibleName(), QStringLiteral("Close tab"));
        // The other two tabs have no button at all, not merely a hidden one.
        QVERIFY(!bar->tabButton(0, QTabBar::RightSide) && !bar->tabButton(2, QTabBar::RightSide));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(waitUntil([] { return tabs()->count() == 2; }));
        // One button is handed from tab to tab. It is held here as a plain pointer across the
        // close, so this comparison has to come before the second click: it shows the pointer
        // still names the bar's living button.
        QCOMPARE(tabFiles(), QStringList({ a, c }));
        // It moved on to the tab shown now, alive.
        QCOMPARE(bar->tabButton(tabs()->currentIndex(), QTabBar::RightSide), button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(waitUntil([] { return tabs()->count() == 1; }));
    }

    void switchingKeysGoFromTabToTab_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        // Keys and modifiers travel as int columns and are cast back when the key is sent.
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Tab") << 0 << int(Qt::Key_Tab) << ctrl << 1;
        QTest::newRow("Ctrl+Tab from the last wraps") << 2 << int(Qt::Key_Tab) << ctrl << 0;
        // Qt reports Shift+Tab as Key_Backtab with Shift held, so sending Key_Tab with Shift would
        // not be what a keyboard delivers.
        QTest::newRow("Ctrl+Shift+Tab") << 1 << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0;
        QTest::newRow("Ctrl+Shift+Tab from the first wraps") << 0 << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << 2;
        QTest::newRow("Ctrl+PgDown") << 1 << int(Qt::Key_PageDown) << ctrl << 2;
        QTest::newRow("Ctrl+PgUp") << 1 << int(Qt::Key_PageUp) << ctrl << 0;
        QTest::newRow("Alt+1") << 2 << int(Qt::Key_1) << int(Qt::AltModifier) << 0;
        QTest::newRow("Alt+2") << 0 << int(Qt::Key_2) << int(Qt::AltModifier) << 1;
        // Alt with a digit counts from one, so Alt+5 would be index 4, which three tabs do not
        // have. Alt+9 is apart from this counting and means the last tab however many there are.
        QTest::newRow("Alt+5 past the last stays") << 1 << int(Qt::Key_5) << int(Qt::AltModifier) << 1;
        QTest::newRow("Alt+9 is the last") << 0 << int(Qt::Key_9) << int(Qt::AltModifier) << 2;
    }
    void switchingKeysGoFromTabToTab()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        const QStringList files { fileWith(QStringLiteral("k/a.txt"), "a\n"), fileWith(QStringLiteral("k/b.txt"), "b\n"),
                                  fileWith(QStringLiteral("k/c.txt"), "c\n") };
        QVERIFY(openFiles(files));
        tabs()->setCurrentIndex(from);
        // From inside the text, where Tab is a character.
        editorOf(editorIn(from))->setFocus();
        // Focus may arrive later than the call. Without this wait the key could be sent before the
        // editor has it, and the focus check at the end would mean little.
        QVERIFY(waitUntil([&] { return QApplication::focusWidget() == editorOf(editorIn(from)); }));
        QTest::keyClick(editorOf(editorIn(from)), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(tabs()->currentIndex(), to);
        // The keyboard goes on in the text of the tab shown, where it last was.
        QCOMPARE(QApplication::focusWidget(), editorOf(editorIn(to)));
        // Picks the one letter of the file at this index: from 2 gives "c" and so "c\r". A Tab
        // character that got into the text would show up here.
        QCOMPARE(textOf(editorOf(editorIn(from))), QString::fromLatin1("abc").mid(from, 1) + QLatin1Char('\r'));
        QCOMPARE(Window::Current()->windowTitle(), QFileInfo(files.at(to)).fileName() + QStringLiteral(" \u2014 Orvel 2.5"));
    }

    void aTabsTitleFollowsItsChangeMark()
    {
        const QString a = fileWith(QStringLiteral("t/a.txt"), "a\n");
        const QString b = fileWith(QStringLiteral("t/b.txt"), "b\n");
        QVERIFY(openFiles({ a, b }));
        QTabBar* bar = tabs()->tabBar();
        // The bullet marks a changed document, in its tab and, if that tab is shown, in the window
        // title as well.
        type(editorOf(editorIn(1)), QStringLiteral("x"));
        QCOMPARE(bar->tabText(1), QStringLiteral("\u2022 b.txt"));
        QCOMPARE(bar->tabText(0), QStringLiteral("a.txt"));
        QCOMPARE(Window::Current()->windowTitle(), QStringLiteral("\u2022 b.txt \u2014 Orvel 2.5"));
        // A document in a tab not shown marks its own tab and leaves the window's title alone.
        type(editorOf(editorIn(0)), QStringLiteral("y"));
        QCOMPARE(bar->tabText(0), QStringLiteral("\u2022 a.txt"));
        QCOMPARE(Window::Current()->windowTitle(), QStringLiteral("\u2022 b.txt \u2014 Orvel 2.5"));
        // Undoing the one change brings the document back to its unmodified state, so the mark
        // goes without a save.
        editorOf(editorIn(1))->document()->undo();
        QCOMPARE(bar->tabText(1), QStringLiteral("b.txt"));
        QCOMPARE(Window::Current()->windowTitle(), QStringLiteral("b.txt \u2014 Orvel 2.5"));
        QCOMPARE(bar->tabToolTip(1), QDir::toNativeSeparators(b));
    }

    void navigationInsideOneTabLeavesTheOthersAsTheyWere()
    {
        const QString a = fileWith(QStringLiteral("n/a.txt"), "a\n");
        QVERIFY(openFiles({ a }));
        const QPointer<TypePage> first = editorIn(0);
        type(editorOf(first), QStringLiteral("mine "));
        pressOnShownPage(Qt::Key_T, Qt::ControlModifier);
        QVERIFY(waitUntil([] { return tabs()->count() == 2; }));
        auto* second = qobject_cast<Frame*>(tabs()->contentAt(1));
        // Navigates the second frame directly, twice: once to a page without a document and once
        // to a fresh editor. The first tab must notice neither.
        second->Navigate(&Orvel_2_5::PageTypes::MainSettings1Menu);
        QCOMPARE(tabs()->tabBar()->tabText(1), QStringLiteral("Settings"));
        second->Navigate(&Orvel_2_5::PageTypes::TypePage);
        // Destroys pages the frame has let go of before looking at the first tab, so a page
        // deleted by mistake would show as null in the QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(editorIn(0), first.data());
        QCOMPARE(first->Frame(), tabs()->contentAt(0));
        QCOMPARE(textOf(editorOf(first)), QStringLiteral("mine a\r"));
        QVERIFY(editorIn(1) && editorIn(1) != first);
        QCOMPARE(tabs()->tabBar()->tabText(1), QStringLiteral("Untitled"));
    }

    void draggingATabKeepsItsPageWithIt()
    {
        const QStringList files { fileWith(QStringLiteral("d/a.txt"), "a\n"), fileWith(QStringLiteral("d/b.txt"), "b\n"),
                                  fileWith(QStringLiteral("d/c.txt"), "c\n") };
        QVERIFY(openFiles(files));
        // What a drag does once it lets go: the bar moves the tab.
        tabs()->tabBar()->moveTab(0, 2);
        QCOMPARE(tabFiles(), QStringList({ files[1], files[2], files[0] }));
        tabs()->setCurrentIndex(2);
        QCOMPARE(Window::Current()->windowTitle(), QStringLiteral("a.txt \u2014 Orvel 2.5"));
        QCOMPARE(tabs()->tabBar()->tabText(2), QStringLiteral("a.txt"));
    }

    void closingTheWindowOverTwoModifiedDocumentsAsksOnce_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("failFirst");
        QTest::addColumn<bool>("closes");
        QTest::newRow("save both") << QStringLiteral("PrimaryButton") << false << true;
        // One failed save keeps the whole window open, with all three tabs and both change marks.
        QTest::newRow("one save fails: nothing closes") << QStringLiteral("PrimaryButton") << true << false;
        QTest::newRow("close without saving") << QStringLiteral("SecondaryButton") << false << true;
        QTest::newRow("cancel") << QStringLiteral("CloseButton") << false << false;
    }
    void closingTheWindowOverTwoModifiedDocumentsAsksOnce()
    {
        QFETCH(QString, answer);
        QFETCH(bool, failFirst);
        QFETCH(bool, closes);
        // This file has a folder of its own so that the folder can be removed while b.txt next to
        // it could still be written.
        const QString a = fileWith(QStringLiteral("c/gone/a.txt"), "a\n");
        const QString b = fileWith(QStringLiteral("c/b.txt"), "b\n");
        const QString c = fileWith(QStringLiteral("c/c.txt"), "c\n");
        QVERIFY(openFiles({ a, b, c }));
        type(editorOf(editorIn(0)), QStringLiteral("1"));
        type(editorOf(editorIn(1)), QStringLiteral("2"));
        // Set up before the close, so a report made at any time during the saving is counted.
        QSignalSpy errors(&ErrorReporter::instance(), &ErrorReporter::reported);
        // A folder that went away: its file can no longer be written.
        if (failFirst)
            QVERIFY(QDir(folder_.filePath(QStringLiteral("c/gone"))).removeRecursively());

        Window::Current()->close();
        QDialog* dialog = waitForWindow<QDialog>(QStringLiteral("UnsavedDocumentsDialog"));
        QVERIFY(dialog);
        // The combined dialog takes the place of the question about a single document; both must
        // not appear.
        QVERIFY(!waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 50));
        const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>(QStringLiteral("UnsavedDocument"));
        // c.txt is unchanged and therefore not listed. The boxes come in the order of the tabs.
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0]->accessibleName(), QStringLiteral("a.txt"));
        QCOMPARE(boxes[1]->accessibleName(), QStringLiteral("b.txt"));
        QVERIFY(boxes[0]->isChecked() && boxes[1]->isChecked());
        QCOMPARE(buttonOf(dialog, "PrimaryButton")->text(), QStringLiteral("Save selected"));
        QCOMPARE(buttonOf(dialog, "SecondaryButton")->text(), QStringLiteral("Close without saving"));
        QCOMPARE(buttonOf(dialog, "CloseButton")->text(), QStringLiteral("Cancel"));
        QTest::mouseClick(buttonOf(dialog, answer.toLatin1().constData()), Qt::LeftButton);

        if (closes) {
            QVERIFY(waitUntil([] { return !Window::Current()->isVisible(); }, 20000));
        } else {
            // wait() notices only signals that come after it is called, so a report that is
            // already there has to be looked for first.
            if (failFirst)
                QVERIFY(!errors.isEmpty() || errors.wait(20000));
            // Gives a window that closes in spite of the answer time to do so before the checks.
            QTest::qWait(100);
            QVERIFY(Window::Current()->isVisible());
            QCOMPARE(tabs()->count(), 3);
        }
        const bool saved = answer == QLatin1String("PrimaryButton");
        // After the failed save of a.txt, b.txt must be untouched as well: it is written only in
        // the row where both saves work. a.txt is left out in the failing row because its folder
        // is gone.
        QCOMPARE(contentsOf(b), QByteArray(saved && !failFirst ? "2b\n" : "b\n"));
        if (!failFirst)
            QCOMPARE(contentsOf(a), QByteArray(saved ? "1a\n" : "a\n"));
        QCOMPARE(contentsOf(c), QByteArray("c\n"));
        if (!closes) {
            QVERIFY(editorIn(0)->isDocumentModified());
            QVERIFY(editorIn(1)->isDocumentModified());
        }
    }

    // Closing the window while a large document is still being saved waits for that save: the
    // question then is about the documents still unsaved alone, and the saved file is whole.
    void closingTheWindowDuringASaveAsksOnlyAboutWhatIsLeftUnsaved()
    {
        // About 20 million bytes, so that the save is still under way when the window is told to
        // close.
        QByteArray large;
        for (int i = 0; large.size() < 20 * 1000 * 1000; ++i)
            large += "line " + QByteArray::number(i) + " of a long text\n";
        const QString a = fileWith(QStringLiteral("w/a.txt"), large);
        const QString b = fileWith(QStringLiteral("w/b.txt"), "b\n");
        QVERIFY(openFiles({ a, b }));
        type(editorOf(editorIn(1)), QStringLiteral("2"));
        tabs()->setCurrentIndex(0);
        RichEditBox* saving = editorOf(editorIn(0));
        saving->setFocus();
        // Puts the typed "1" at the very start, so the saved file must be exactly "1" followed by
        // the old bytes.
        saving->moveCursor(QTextCursor::Start);
        type(saving, QStringLiteral("1"));
        QTest::keyClick(saving, Qt::Key_S, Qt::ControlModifier);
        // Makes sure the save has begun and not ended. Otherwise the close below would test
        // nothing about waiting.
        QVERIFY(saving->isTextHeld());
        Window::Current()->close();
        // With a.txt saved by then, one changed document is left, so the single question comes and
        // not the list with boxes. The long limit covers the rest of the save.
        QDialog* question = waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 60000);
        QVERIFY(question);
        QVERIFY(!waitForWindow<QDialog>(QStringLiteral("UnsavedDocumentsDialog"), 50));
        QVERIFY(!editorIn(0)->isDocumentModified());
        QVERIFY(contentsOf(a) == "1" + large);
        QTest::mouseClick(buttonOf(question, "SecondaryButton"), Qt::LeftButton);
        QVERIFY(waitUntil([] { return !Window::Current()->isVisible(); }, 20000));
        QCOMPARE(contentsOf(b), QByteArray("b\n"));
    }

    void onlyTheCheckedDocumentsAreSaved()
    {
        const QString a = fileWith(QStringLiteral("s/a.txt"), "a\n");
        const QString b = fileWith(QStringLiteral("s/b.txt"), "b\n");
        QVERIFY(openFiles({ a, b }));
        type(editorOf(editorIn(0)), QStringLiteral("1"));
        type(editorOf(editorIn(1)), QStringLiteral("2"));
        Window::Current()->close();
        QDialog* dialog = waitForWindow<QDialog>(QStringLiteral("UnsavedDocumentsDialog"));
        QVERIFY(dialog);
        const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>(QStringLiteral("UnsavedDocument"));
        boxes[0]->setChecked(false);
        boxes[1]->setChecked(false);
        // With no box checked there is nothing to save, so "Save selected" is off until one is
        // checked again.
        QVERIFY(!buttonOf(dialog, "PrimaryButton")->isEnabled());
        boxes[1]->setChecked(true);
        QTest::mouseClick(buttonOf(dialog, "PrimaryButton"), Qt::LeftButton);
        QVERIFY(waitUntil([] { return !Window::Current()->isVisible(); }, 20000));
        // An unchecked document counts as given up: the window closes although a.txt was changed,
        // and its file keeps the old text.
        QCOMPARE(contentsOf(a), QByteArray("a\n"));
        QCOMPARE(contentsOf(b), QByteArray("2b\n"));
    }

    void tabsAreAPageTabListNamedLikeTheirTitles()
    {
        const QString a = fileWith(QStringLiteral("x/a.txt"), "a\n");
        const QString b = fileWith(QStringLiteral("x/b.txt"), "b\n");
        QVERIFY(openFiles({ a, b }));
        type(editorOf(editorIn(0)), QStringLiteral("1"));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tabs()->tabBar());
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::PageTabList);
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i) {
            // The bar can have accessible children that are not tabs, such as its scroll buttons,
            // so they are sorted out by role.
            if (list->child(i)->role() == QAccessible::PageTab)
                names << list->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(names, QStringList({ QStringLiteral("\u2022 a.txt"), QStringLiteral("b.txt") }));
    }

    void tabGoesThroughTheBarToThePage()
    {
        const QString a = fileWith(QStringLiteral("o/a.txt"), "a\n");
        QVERIFY(openFiles({ a }));
        // The bar is hidden while there is one tab and a hidden widget cannot take the focus, so a
        // second tab is needed first.
        pressOnShownPage(Qt::Key_T, Qt::ControlModifier);
        QVERIFY(waitUntil([] { return tabs()->count() == 2; }));
        tabs()->tabBar()->setFocus(Qt::TabFocusReason);
        QVERIFY(waitUntil([] { return QApplication::focusWidget() == tabs()->tabBar(); }));
        QTest::keyClick(tabs()->tabBar(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        auto* frame = qobject_cast<Frame*>(tabs()->currentContent());
        // Tab must land somewhere inside the shown page, whichever widget that is; Shift+Tab from
        // there leads back to the bar.
        QVERIFY(focus && frame->Content()->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), tabs()->tabBar());
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included after
// it.
ORVEL_TEST_MAIN(TabsTest)

#include "tst_tabs.moc"
