// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/App.h"
#include "pages/Login.h"
#include "editor/TypePage.h"

#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Frame.h"
#include "platform/shell/InstanceChannel.h"
#include "platform/shell/TabView.h"
#include "platform/text/RichEditBox.h"
#include "platform/text/TextDocument.h"
#include "platform/shell/Window.h"

#include "support/QtTestMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Orvel_2_5;
using testing_support::waitUntil;

namespace {

// Drives an App through starts with and without a file and checks which page the window ends up
// showing. Every test gets a new App and a new error spy from init, calls launch directly or lets
// a child process trigger it, then polls the current window through the helpers below until the
// expected page appears. The window and the error reporter are reached as process-wide objects, so
// cleanup has to empty the App, the spy and the pending deletions before the next test begins.
platform::Frame* rootFrame()
{
    return qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
}

// Null both while the window has no frame and while the frame shows another page, so the waits can
// poll it from the moment of launch.
TypePage* shownEditor()
{
    return rootFrame() ? qobject_cast<TypePage*>(rootFrame()->Content()) : nullptr;
}

// Needs a shown editor, as neither pointer is checked: wait for shownEditor() first. Line ends
// come back as a carriage return, so a file holding "second\n" reads as "second\r".
QString editorText()
{
    auto* editor = shownEditor()->findChild<platform::RichEditBox*>(QStringLiteral("Editor"));
    return editor->Document()->GetText(platform::TextGetOptions::None);
}

platform::LaunchActivatedEventArgs launchWith(const QString& arguments)
{
    platform::LaunchActivatedEventArgs args;
    args.Arguments = arguments;
    return args;
}

} // namespace

// `orvel FILE` as the application object receives it: from the command line of the first start,
// or handed over by a later start through the real instance socket.
class OpenOnLaunchTest : public QObject {
    Q_OBJECT

private:
    // One folder serves all tests of the class and is not emptied between them, so each test uses
    // file names of its own; missing.txt in particular must not be written by another test.
    QTemporaryDir folder_;
    std::unique_ptr<App> app_;
    std::unique_ptr<QSignalSpy> errors_;

    // Gives a null string when the file can't be opened or is written short. A name with a folder
    // in it needs that folder to exist already, as opening a file creates none.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        // Set before init makes the first App, so that settings and state land in the temporary
        // folder instead of the user's home. Child processes inherit the same values.
        for (const char* variable : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
            qputenv(variable, folder_.path().toLocal8Bit());
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        platform::ErrorReporter::instance().setShowsDialog(false);
        // The spy exists before the App, so a report made during construction counts as well.
        errors_ = std::make_unique<QSignalSpy>(&platform::ErrorReporter::instance(), &platform::ErrorReporter::reported);
        app_ = std::make_unique<App>();
    }

    void cleanup()
    {
        if (TypePage* editor = shownEditor())
            editor->findChild<platform::RichEditBox*>(QStringLiteral("Editor"))->document()->setModified(false);
        app_.reset();
        errors_.reset();
        // Objects released with deleteLater may still be waiting; a null receiver delivers the
        // deletion for all of them now, not in the middle of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void aFirstStartWithAFileShowsItInTheEditorWithoutTheLogin()
    {
        const QString path = writeFile(QStringLiteral("first.py"), "print('hi')\n");
        app_->launch(launchWith(path));
        QVERIFY(platform::Window::Current()->isActivated());
        QVERIFY(waitUntil([] { return shownEditor() != nullptr; }, 20000));
        QCOMPARE(shownEditor()->documentFile(), path);
        // The page can be on show before its text has arrived, hence a second wait.
        QVERIFY(waitUntil([] { return editorText() == QStringLiteral("print('hi')\r"); }));
        QCOMPARE(platform::Window::Current()->windowTitle(), QStringLiteral("first.py \u2014 Orvel 2.5"));
        QCOMPARE(errors_->count(), 0);
    }

    void aFileThatCannotBeOpenedIsReportedAndTheStartGoesOnAsUsual_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Empty bytes mean that the file is not written at all.
        QTest::newRow("missing") << QStringLiteral("missing.txt") << QByteArray() << QStringLiteral("no such file");
        // The mark FF FE is followed by a single byte, which is half a UTF-16 unit. The literal is
        // split because "\xFEa" would be read as one longer hex escape.
        QTest::newRow("UTF-16 mark, odd length") << QStringLiteral("wide.txt") << QByteArray("\xFF\xFE" "a") << QStringLiteral("not UTF-16LE text");
    }
    void aFileThatCannotBeOpenedIsReportedAndTheStartGoesOnAsUsual()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = bytes.isEmpty() ? folder_.filePath(name) : writeFile(name, bytes);
        app_->launch(launchWith(path));
        // A read that fails at once reports before the launch returns.
        QVERIFY(!errors_->isEmpty() || errors_->wait(20000));
        const QString message = errors_->at(0).at(0).toString();
        QVERIFY2(message.contains(name) && message.contains(reason, Qt::CaseInsensitive), qPrintable(message));
        QVERIFY(waitUntil([] { return rootFrame() && qobject_cast<Login*>(rootFrame()->Content()); }));
        // Counted only after the login is up, so a second report during the rest of the start
        // would show.
        QCOMPARE(errors_->count(), 1);
        // Matters for the missing row only: a failed open must not create the file.
        QVERIFY(bytes.isEmpty() ? !QFile::exists(path) : true);
    }

    void aLaterStartHandsItsFileOverThroughTheSocket()
    {
        // The running instance: its channel delivers launches as the program's Start does.
        const QString socket = folder_.filePath(QStringLiteral("orvel.socket"));
        platform::InstanceChannel channel(socket);
        QVERIFY(channel.listen());
        // With the App as context object, the connection ends when the App is destroyed.
        connect(&channel, &platform::InstanceChannel::launchReceived, app_.get(),
                [this](const platform::LaunchActivatedEventArgs& args) { app_->launch(args); });
        app_->launch(launchWith(QString()));
        QVERIFY(qobject_cast<Login*>(rootFrame()->Content()));

        QDir(folder_.path()).mkpath(QStringLiteral("work"));
        writeFile(QStringLiteral("work/handed.txt"), "handed over\n");
        writeFile(QStringLiteral("work/second.txt"), "second\n");
        // Runs the built program with its socket variable pointing at the channel above. The
        // caller owns the process and must keep it until it has ended, since destroying a QProcess
        // kills it.
        const auto startOrvel = [&](const QString& file) {
            auto orvel = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("ORVEL_INSTANCE_SOCKET"), socket);
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            orvel->setProcessEnvironment(env);
            // A relative name: the running instance has another working folder.
            orvel->setWorkingDirectory(folder_.filePath(QStringLiteral("work")));
            orvel->start(QStringLiteral(ORVEL_BINARY), { file });
            return orvel;
        };

        auto first = startOrvel(QStringLiteral("handed.txt"));
        // The receiving channel lives in this process, so the wait polls; waitForFinished would
        // block this thread's event loop.
        QVERIFY(waitUntil([&] { return first->state() == QProcess::NotRunning; }, 30000));
        QCOMPARE(first->exitCode(), 0);
        QVERIFY(waitUntil([] { return shownEditor() && shownEditor()->documentFile().endsWith(QLatin1String("/work/handed.txt")); }, 20000));
        // Canonical paths compare equal even if the temporary folder is reached through a link.
        QCOMPARE(QDir(shownEditor()->documentFile()).canonicalPath(), QDir(folder_.filePath(QStringLiteral("work/handed.txt"))).canonicalPath());
        QVERIFY(waitUntil([] { return editorText() == QStringLiteral("handed over\r"); }));

        // A later file goes to a tab of its own: the unsaved text stays as it was, unasked.
        QTest::keyClicks(shownEditor()->findChild<platform::RichEditBox*>(QStringLiteral("Editor")), QStringLiteral("mine "));
        // Turns null if the page is deleted, which is how the check further down notices a
        // replaced editor.
        const QPointer<TypePage> mine = shownEditor();
        auto second = startOrvel(QStringLiteral("second.txt"));
        QVERIFY(waitUntil([&] { return second->state() == QProcess::NotRunning; }, 30000));
        QCOMPARE(second->exitCode(), 0);
        QVERIFY(waitUntil([] { return shownEditor() && shownEditor()->documentFile().endsWith(QLatin1String("/work/second.txt")); }, 20000));
        QVERIFY(waitUntil([] { return editorText() == QStringLiteral("second\r"); }));
        // The first file took over the login's tab and the second added one, so two tabs exist and
        // the typed text is still in tab 0.
        QCOMPARE(platform::Window::Current()->Tabs()->count(), 2);
        QVERIFY(mine);
        QVERIFY(mine->isDocumentModified());
        QCOMPARE(mine->Frame(), platform::Window::Current()->Tabs()->contentAt(0));
        // Gives an unwanted question 200 ms to appear before its absence counts.
        QVERIFY(!testing_support::waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 200));
        QCOMPARE(errors_->count(), 0);
    }
};

ORVEL_TEST_MAIN(OpenOnLaunchTest)

#include "tst_open_on_launch.moc"
