// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestApplication.h"
#include "support/QtTestMain.h"

#include "platform/controls/ContentDialog.h"
#include "platform/errors/Error.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/look/LookStyle.h"
#include "platform/shell/Window.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace platform;
using platform_testing::TestApplication;

// Each case drives a TestApplication in this process: it turns arguments into a launch, reads the
// style and window back, or raises launch and suspension and counts what the handlers saw. init
// builds a fresh application and cleanup destroys it, so the handlers a case adds to it do not
// reach the next one. A case that needs another environment or identity drops app_ first and
// builds its own, since both are given before construction. launch and suspend are called
// directly, and their counters are read as soon as they return.
class ApplicationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The reporter is shared by the whole process, and a dialog would wait for a user that a
        // test run does not have.
        ErrorReporter::instance().setShowsDialog(false);
        app_ = std::make_unique<TestApplication>();
    }
    // Without this reset, init would build the new application before its assignment destroyed the
    // old one, and two would be alive at once.
    void cleanup() { app_.reset(); }

    void commandLineBecomesTheLaunch_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("prelaunch");
        QTest::newRow("nothing") << QStringList() << QString() << false;
        QTest::newRow("one word") << QStringList { QStringLiteral("notes.txt") } << QStringLiteral("notes.txt") << false;
        // The space inside "b c" looks like the one that joins, so the joined text no longer tells
        // two arguments from three.
        QTest::newRow("words joined by one space") << QStringList { QStringLiteral("a"), QStringLiteral("b c") } << QStringLiteral("a b c") << false;
        // The empty argument still brings its separator: "" and "x" join to " x".
        QTest::newRow("empty argument kept") << QStringList { QString(), QStringLiteral("x") } << QStringLiteral(" x") << false;
        QTest::newRow("prelaunch alone") << QStringList { QStringLiteral("--prelaunch") } << QString() << true;
        // The flag is taken out before joining, so one space is left between "a" and "b", not two.
        QTest::newRow("prelaunch among others") << QStringList { QStringLiteral("a"), QStringLiteral("--prelaunch"), QStringLiteral("b") } << QStringLiteral("a b") << true;
        // Another case makes it an ordinary argument: it stays in the text and sets no flag.
        QTest::newRow("prelaunch is matched exactly") << QStringList { QStringLiteral("--Prelaunch") } << QStringLiteral("--Prelaunch") << false;
    }

    void commandLineBecomesTheLaunch()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QFETCH(bool, prelaunch);
        const LaunchActivatedEventArgs args = Application::launchFromArguments(arguments);
        QCOMPARE(args.Arguments, expected);
        QCOMPARE(args.PrelaunchActivated, prelaunch);
    }

    // The application object puts the look over the style the user named for Qt, Fusion otherwise.
    void theLookGoesOverTheStyleNamedInTheEnvironment()
    {
        // Looks the style up on each call, because the application is replaced between calls. When
        // the look is missing it returns a text, so the failed comparison says so.
        auto base = [] {
            auto* look = qobject_cast<LookStyle*>(QApplication::style());
            return look ? look->baseStyle()->name() : QStringLiteral("(not the look)");
        };
        QCOMPARE(base(), QStringLiteral("fusion"));
        app_.reset();
        // Set while no application exists and before the next is built, as the style is chosen
        // during construction.
        qputenv("QT_STYLE_OVERRIDE", "Windows");
        app_ = std::make_unique<TestApplication>();
        // Cleared before the checks, so a failing one cannot leave the override to later cases.
        qunsetenv("QT_STYLE_OVERRIDE");
        QCOMPARE(base(), QStringLiteral("windows"));
        app_.reset();
        app_ = std::make_unique<TestApplication>();
        QCOMPARE(base(), QStringLiteral("fusion"));
    }

    void theWindowAndTheDialogsShowTheIdentityTheyAreGiven()
    {
        app_.reset();
        ApplicationIdentity identity;
        identity.name = QStringLiteral("Sample");
        identity.displayName = QStringLiteral("Sample 1.0");
        // Nothing exists at this path: the window must still come up with its title and name.
        identity.iconPath = QStringLiteral(":/no/such/icon.svg");
        app_ = std::make_unique<TestApplication>(identity);
        Window* window = Window::Current();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Sample 1.0"));
        // The object name is built from name ("Sample" gives "SampleWindow"), while the title
        // above is displayName.
        QCOMPARE(window->objectName(), QStringLiteral("SampleWindow"));

        // A dialog without a title of its own takes the window's.
        ContentDialog dialog;
        dialog.Content(QStringLiteral("text"));
        dialog.PrimaryButtonText(QStringLiteral("OK"));
        // Queued before the dialog is shown, because runTask below does not return until the
        // dialog is closed; the timer fires once events are processed.
        QTimer::singleShot(0, [] {
            auto* shown = testing_support::waitForWindow<QDialog>(QStringLiteral("ContentDialog"));
            QVERIFY(shown);
            QCOMPARE(shown->windowTitle(), QStringLiteral("Sample 1.0"));
            // Closes the dialog without its button, which ShowAsync reports as None.
            shown->reject();
        });
        QCOMPARE(testing_support::runTask(dialog.ShowAsync()), ContentDialogResult::None);
    }

    void theWindowExistsEmptyAndHiddenBeforeTheFirstLaunch()
    {
        QCOMPARE(Application::Current(), app_.get());
        Window* window = Window::Current();
        QVERIFY(window);
        QCOMPARE(window->Content(), nullptr);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->isActivated());
    }

    void launchErrorIsReportedAndTheNextLaunchStillArrives()
    {
        QSignalSpy reported(&ErrorReporter::instance(), &ErrorReporter::reported);
        int launches = 0;
        app_->onLaunched = [&](LaunchActivatedEventArgs&) {
            // Counted before the throw, so the first launch fails and the second returns normally.
            if (++launches == 1)
                throw Error(QStringLiteral("first launch failed"));
        };

        // The handler's error must not leave launch, or the case would end before the second one.
        app_->launch({});
        app_->launch({});

        QCOMPARE(launches, 2);
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.at(0).at(0).toString(), QStringLiteral("first launch failed"));
    }

    void suspensionWithoutDeferralsCompletesAtOnce()
    {
        int raised = 0;
        app_->Suspending += [&](QObject* sender, SuspendingEventArgs&) {
            ++raised;
            QCOMPARE(sender, app_.get());
        };
        QVERIFY(app_->suspend());
        QCOMPARE(raised, 1);
    }

    // A deferral completed inside the handler must not spin the event loop at all.
    void deferralCompletedInTheHandlerEndsSuspensionWithoutRunningTheLoop()
    {
        bool timerFired = false;
        QObject context;
        // A zero timer fires as soon as the loop runs, so timerFired still false after suspend
        // proves that it did not.
        QTimer::singleShot(0, &context, [&] { timerFired = true; });
        app_->Suspending += [](QObject*, SuspendingEventArgs& e) { e.SuspendingOperation().GetDeferral()->Complete(); };

        QVERIFY(app_->suspend());
        QVERIFY(!timerFired);
    }

    void suspensionWaitsForEveryDeferral()
    {
        // Held outside the handler so that the timers can complete them after it has returned.
        std::shared_ptr<SuspendingDeferral> first;
        std::shared_ptr<SuspendingDeferral> second;
        app_->Suspending += [&](QObject*, SuspendingEventArgs& e) {
            first = e.SuspendingOperation().GetDeferral();
            second = e.SuspendingOperation().GetDeferral();
        };
        bool firstDone = false;
        bool secondDone = false;
        QObject context;
        // Completed twice on purpose: if the repeat counted for the second deferral, suspend would
        // return after about 10 ms with secondDone still false.
        QTimer::singleShot(10, &context, [&] { first->Complete(); first->Complete(); firstDone = true; });
        QTimer::singleShot(30, &context, [&] { second->Complete(); secondDone = true; });

        QVERIFY(app_->suspend(5000));
        QVERIFY(firstDone);
        QVERIFY(secondDone);
    }

    void suspensionGivesUpOnADeferralNeverCompleted()
    {
        std::shared_ptr<SuspendingDeferral> kept;
        app_->Suspending += [&](QObject*, SuspendingEventArgs& e) { kept = e.SuspendingOperation().GetDeferral(); };
        // Nobody completes the deferral, so suspend comes back with false once its 50 ms are over.
        QVERIFY(!app_->suspend(50));
        // Completing it late, after suspend gave up, must be harmless.
        kept->Complete();
    }

private:
    std::unique_ptr<TestApplication> app_;
};

ORVEL_TEST_MAIN(ApplicationTest)
#include "tst_application.moc"
