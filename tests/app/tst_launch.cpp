// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/AppTestSupport.h"
#include "support/QtTestMain.h"
#include "app/ProductIdentity.h"

#include "platform/controls/Button.h"
#include "platform/errors/Error.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Window.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <unistd.h>

using namespace Orvel_2_5;
using app_testing::navigations;
using app_testing::RecordingApp;

namespace {

// Drives the application inside the test process: the launch tests create an App or RecordingApp,
// call launch() with arguments from launchWith(), and then look at the current Window, the Frame
// in it and the recorded navigations. Clicks on named buttons lead from page to page as a user
// would go. rootFrame() looks the frame up afresh at each call and gives null when the window
// holds nothing or something else. Errors are expected as signals of the ErrorReporter, caught by
// the spy in reported_. init() and cleanup() surround each test and data row, so the application
// and the spy last for just one.
platform::Frame* rootFrame()
{
    return qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
}

platform::LaunchActivatedEventArgs launchWith(const QString& arguments, bool prelaunch = false)
{
    platform::LaunchActivatedEventArgs args;
    args.Arguments = arguments;
    args.PrelaunchActivated = prelaunch;
    return args;
}

// Needs a page that is not null. A missing button marks the test as failed but returns only from
// this function, so the caller goes on with the page unchanged.
void click(const platform::Page* page, const QString& name)
{
    auto* button = page->findChild<platform::Button*>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class LaunchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Whatever the application might save goes under this folder, which must stay empty.
        QVERIFY(home_.isValid());
        // The XDG variables are set as well as HOME because a value inherited from the desktop
        // would otherwise lead out of the folder.
        for (const char* variable : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
            qputenv(variable, home_.path().toLocal8Bit());
    }

    void init()
    {
        // With the dialog off, a reported error reaches the test as a signal and needs nobody to
        // close a window.
        platform::ErrorReporter::instance().setShowsDialog(false);
        // A new spy for each test lets the counts start at zero.
        reported_ = std::make_unique<QSignalSpy>(&platform::ErrorReporter::instance(), &platform::ErrorReporter::reported);
    }

    // Runs after failed tests too, so the next one does not meet the old application or its pages.
    void cleanup()
    {
        app_.reset();
        reported_.reset();
        // Objects given to deleteLater() normally wait for the event loop; naming the event type
        // deletes them now and not in the middle of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void instanceSocketFollowsTheEnvironment()
    {
        const QString configured = home_.filePath(QStringLiteral("configured.socket"));
        // A configured name is used exactly as given, and it is read at each call: the same
        // process gets another answer once the variable is unset below.
        qputenv("ORVEL_INSTANCE_SOCKET", configured.toLocal8Bit());
        QCOMPARE(Orvel_2_5::instanceSocketName(), configured);
        QCOMPARE(Orvel_2_5::productIdentity().instanceSocket, configured);
        qunsetenv("ORVEL_INSTANCE_SOCKET");
        const QString own = Orvel_2_5::instanceSocketName();
        // The default name carries the user id, which keeps the instances of two users on one
        // machine apart.
        QVERIFY(own.contains(QString::number(getuid())));
        QVERIFY(QDir::isAbsolutePath(own));
    }

    void firstLaunchShowsLoginWithTheArgumentString_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::newRow("empty argument string") << QString();
        QTest::newRow("non-empty argument string") << QStringLiteral("--file notes.txt");
    }

    void firstLaunchShowsLoginWithTheArgumentString()
    {
        QFETCH(QString, arguments);
        app_ = std::make_unique<RecordingApp>();
        platform::Window* window = platform::Window::Current();
        // Creating the application alone leaves the window empty; the frame comes with the launch.
        QCOMPARE(window->Content(), nullptr);

        app_->launch(launchWith(arguments));

        platform::Frame* frame = rootFrame();
        QVERIFY(frame);
        QVERIFY(qobject_cast<Login*>(frame->Content()));
        QCOMPARE(navigations().size(), std::size_t(1));
        // Page types are compared by address: the navigation must name the very PageTypes::Login
        // object.
        QCOMPARE(navigations()[0].type, &PageTypes::Login);
        // Even an empty argument string is passed, as a string.
        QVERIFY(navigations()[0].parameter.isValid());
        QCOMPARE(navigations()[0].parameter.typeId(), QMetaType::QString);
        QCOMPARE(navigations()[0].parameter.toString(), arguments);
        QVERIFY(window->isActivated());
        QVERIFY(window->isVisible());
        QCOMPARE(reported_->count(), 0);
    }

    void theRealRegistryShowsTheRealLoginPage()
    {
        // App itself is used here, so the pages come from its own registry and nothing is
        // recorded.
        app_ = std::make_unique<App>();
        app_->launch(launchWith(QString()));
        QVERIFY(rootFrame());
        // className() gives the exact class, where a qobject_cast would also accept a subclass.
        QCOMPARE(QLatin1String(rootFrame()->Content()->metaObject()->className()), QLatin1String("Orvel_2_5::Login"));
        click(rootFrame()->Content(), QStringLiteral("SkipButtonLogin"));
        QCOMPARE(QLatin1String(rootFrame()->Content()->metaObject()->className()), QLatin1String("Orvel_2_5::MainOrv1Menu"));
        QCOMPARE(reported_->count(), 0);
    }

    void prelaunchPreparesTheFrameButShowsNothingUntilTheLaunch()
    {
        app_ = std::make_unique<RecordingApp>();
        platform::Window* window = platform::Window::Current();

        // A prelaunch builds the frame but does not navigate, so "ignored" must not turn up as a
        // parameter anywhere.
        app_->launch(launchWith(QStringLiteral("ignored"), true));

        platform::Frame* frame = rootFrame();
        QVERIFY(frame);
        QCOMPARE(frame->Content(), nullptr);
        QVERIFY(!window->isActivated());
        QVERIFY(!window->isVisible());
        QVERIFY(navigations().empty());

        app_->launch(launchWith(QStringLiteral("later")));

        // The real launch fills the frame the prelaunch made and does not build a second one. The
        // only navigation carries "later", the argument of this launch.
        QCOMPARE(rootFrame(), frame);
        QVERIFY(qobject_cast<Login*>(frame->Content()));
        QCOMPARE(navigations().size(), std::size_t(1));
        QCOMPARE(navigations()[0].parameter.toString(), QStringLiteral("later"));
        QVERIFY(window->isActivated());
        QVERIFY(window->isVisible());
    }

    void relaunchWithAPageShownKeepsThePageAndOnlyActivates_data()
    {
        QTest::addColumn<bool>("prelaunch");
        QTest::newRow("launch") << false;
        QTest::newRow("prelaunch") << true;
    }

    void relaunchWithAPageShownKeepsThePageAndOnlyActivates()
    {
        QFETCH(bool, prelaunch);
        app_ = std::make_unique<RecordingApp>();
        app_->launch(launchWith(QString()));
        click(rootFrame()->Content(), QStringLiteral("SkipButtonLogin"));
        // The QPointers turn null if the second launch deletes the frame or the page, so the
        // comparisons below notice a replacement.
        QPointer<platform::Frame> frame = rootFrame();
        QPointer<platform::Page> page = frame->Content();
        QVERIFY(qobject_cast<MainOrv1Menu*>(page));
        // Hidden first, so that its visibility afterwards shows what the second launch did.
        platform::Window::Current()->hide();
        const std::size_t before = navigations().size();

        app_->launch(launchWith(QStringLiteral("second start"), prelaunch));
        // Carries out pending deletions before the comparisons; a page merely queued for deletion
        // would still look alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(rootFrame(), frame.data());
        QCOMPARE(frame->Content(), page.data());
        QCOMPARE(navigations().size(), before);
        // A prelaunch never shows the window; a launch brings it back.
        QCOMPARE(platform::Window::Current()->isVisible(), !prelaunch);
    }

    void contentThatIsNotAFrameIsReplacedByANewRootFrame()
    {
        app_ = std::make_unique<RecordingApp>();
        QPointer<QLabel> stranger = new QLabel(QStringLiteral("not a frame"));
        platform::Window::Current()->Content(stranger);

        app_->launch(launchWith(QStringLiteral("x")));

        platform::Frame* frame = rootFrame();
        QVERIFY(frame);
        QVERIFY(qobject_cast<Login*>(frame->Content()));
        // Waits, because the replaced widget may be deleted only when the event loop next runs.
        QVERIFY(testing_support::waitUntil([&] { return stranger.isNull(); }));
        QVERIFY(platform::Window::Current()->isActivated());
    }

    void failedNavigationToTheEditorIsReportedAndTheProgramGoesOn()
    {
        // replace() is called through the RecordingApp pointer before the object moves into app_,
        // which knows it only as an App.
        auto app = std::make_unique<RecordingApp>();
        app->replace(&PageTypes::TypePage, []() -> QObject* {
            throw platform::IOError(QStringLiteral("Markup 'ms-appx:///TypePage.xaml' not found"));
        });
        app_ = std::move(app);
        app_->launch(launchWith(QString()));
        // Skipping the login leads to the menu, and NewFile1 from there to the TypePage whose
        // factory throws.
        click(rootFrame()->Content(), QStringLiteral("SkipButtonLogin"));
        QPointer<platform::Page> menu = rootFrame()->Content();
        QVERIFY(qobject_cast<MainOrv1Menu*>(menu));
        click(menu, QStringLiteral("NewFile1"));

        QCOMPARE(reported_->count(), 1);
        // The signal's first argument names the page that failed and the second carries the
        // message of the exception. The reported name has its own spelling, "Orvel_2._5", which
        // differs from the C++ namespace.
        QCOMPARE(reported_->at(0).at(0).toString(), QStringLiteral("Failed to load Page Orvel_2._5.TypePage"));
        QCOMPARE(reported_->at(0).at(1).toString(), QStringLiteral("Markup 'ms-appx:///TypePage.xaml' not found"));
        // The failed navigation leaves the page that was shown in place.
        QCOMPARE(rootFrame()->Content(), menu.data());

        // The event loop and the page go on: the menu still leads on.
        bool ticked = false;
        // Declared after ticked and so destroyed before it: if the test leaves early, the timer's
        // callback goes with context and cannot write to a dead variable.
        QObject context;
        QTimer::singleShot(0, &context, [&] { ticked = true; });
        QVERIFY(testing_support::waitUntil([&] { return ticked; }));
        QVERIFY(menu);
        click(menu, QStringLiteral("SettingsButton"));
        QVERIFY(qobject_cast<MainSettings1Menu*>(rootFrame()->Content()));
        QCOMPARE(reported_->count(), 1);
    }

    void failedLoginAtLaunchIsReportedWithItsFullName()
    {
        auto app = std::make_unique<RecordingApp>();
        // A different kind of error from the one in the test above, reported in the same two
        // parts.
        app->replace(&PageTypes::Login, []() -> QObject* { throw platform::InvalidCastError(QStringLiteral("wrong kind")); });
        app_ = std::move(app);

        app_->launch(launchWith(QString()));

        QCOMPARE(reported_->count(), 1);
        QCOMPARE(reported_->at(0).at(0).toString(), QStringLiteral("Failed to load Page Orvel_2._5.Login"));
        QCOMPARE(reported_->at(0).at(1).toString(), QStringLiteral("wrong kind"));
        // The frame was already in the window when the page failed. It stays there empty, since
        // there is no earlier page to keep.
        QVERIFY(rootFrame());
        QCOMPARE(rootFrame()->Content(), nullptr);
    }

    void navigationWithoutAPageTypeIsReportedNotACrash()
    {
        app_ = std::make_unique<RecordingApp>();
        app_->launch(launchWith(QString()));

        // Called through dispatch(), so the expected outcome is one report and not an exception
        // leaving the test.
        platform::dispatch([] { rootFrame()->Navigate(nullptr); });

        QCOMPARE(reported_->count(), 1);
        // Only the beginning is compared, as a null type has no page name to show.
        QVERIFY(reported_->at(0).at(0).toString().startsWith(QStringLiteral("Failed to load Page ")));
        QCOMPARE(reported_->at(0).at(1).toString(), QStringLiteral("No page type given"));
        QVERIFY(qobject_cast<Login*>(rootFrame()->Content()));
    }

    void suspensionCompletesAtOnceAndSavesNothing()
    {
        app_ = std::make_unique<RecordingApp>();
        app_->launch(launchWith(QString()));
        click(rootFrame()->Content(), QStringLiteral("SkipButtonLogin"));
        QPointer<platform::Page> page = rootFrame()->Content();
        bool loopRan = false;
        QObject context;
        // A timer of 0 ms fires as soon as the event loop turns. loopRan still being false after
        // suspend() shows that it returned without running the loop.
        QTimer::singleShot(0, &context, [&] { loopRan = true; });

        QVERIFY(app_->suspend());

        QVERIFY(!loopRan);
        QCOMPARE(rootFrame()->Content(), page.data());
        QCOMPARE(reported_->count(), 0);
        // Hidden entries and subfolders are included. The folder serves the whole class, so
        // something saved by an earlier test would be found here too.
        QDirIterator saved(home_.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY2(!saved.hasNext(), qPrintable(saved.hasNext() ? saved.next() : QString()));
    }

private:
    QTemporaryDir home_;
    // Held as App so that it can own either the real application or a RecordingApp.
    std::unique_ptr<App> app_;
    std::unique_ptr<QSignalSpy> reported_;
};

ORVEL_TEST_MAIN(LaunchTest)
#include "tst_launch.moc"
