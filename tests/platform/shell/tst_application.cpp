#include "TestApplication.h"

#include "Error.h"
#include "ErrorReporter.h"
#include "Window.h"

#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace platform;
using platform_testing::TestApplication;

class ApplicationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        ErrorReporter::instance().setShowsDialog(false);
        m_app = std::make_unique<TestApplication>();
    }
    void cleanup() { m_app.reset(); }

    void commandLineBecomesTheLaunch_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("prelaunch");
        QTest::newRow("nothing") << QStringList() << QString() << false;
        QTest::newRow("one word") << QStringList { QStringLiteral("notes.txt") } << QStringLiteral("notes.txt") << false;
        QTest::newRow("words joined by one space") << QStringList { QStringLiteral("a"), QStringLiteral("b c") } << QStringLiteral("a b c") << false;
        QTest::newRow("empty argument kept") << QStringList { QString(), QStringLiteral("x") } << QStringLiteral(" x") << false;
        QTest::newRow("prelaunch alone") << QStringList { QStringLiteral("--prelaunch") } << QString() << true;
        QTest::newRow("prelaunch among others") << QStringList { QStringLiteral("a"), QStringLiteral("--prelaunch"), QStringLiteral("b") } << QStringLiteral("a b") << true;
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

    void theWindowExistsEmptyAndHiddenBeforeTheFirstLaunch()
    {
        QCOMPARE(Application::Current(), m_app.get());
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
        m_app->onLaunched = [&](LaunchActivatedEventArgs&) {
            if (++launches == 1)
                throw Error(QStringLiteral("first launch failed"));
        };

        m_app->launch({});
        m_app->launch({});

        QCOMPARE(launches, 2);
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.at(0).at(0).toString(), QStringLiteral("first launch failed"));
    }

    void suspensionWithoutDeferralsCompletesAtOnce()
    {
        int raised = 0;
        m_app->Suspending += [&](QObject* sender, SuspendingEventArgs&) {
            ++raised;
            QCOMPARE(sender, m_app.get());
        };
        QVERIFY(m_app->suspend());
        QCOMPARE(raised, 1);
    }

    // A deferral completed inside the handler must not spin the event loop at all.
    void deferralCompletedInTheHandlerEndsSuspensionWithoutRunningTheLoop()
    {
        bool timerFired = false;
        QObject context;
        QTimer::singleShot(0, &context, [&] { timerFired = true; });
        m_app->Suspending += [](QObject*, SuspendingEventArgs& e) { e.SuspendingOperation().GetDeferral()->Complete(); };

        QVERIFY(m_app->suspend());
        QVERIFY(!timerFired);
    }

    void suspensionWaitsForEveryDeferral()
    {
        std::shared_ptr<SuspendingDeferral> first;
        std::shared_ptr<SuspendingDeferral> second;
        m_app->Suspending += [&](QObject*, SuspendingEventArgs& e) {
            first = e.SuspendingOperation().GetDeferral();
            second = e.SuspendingOperation().GetDeferral();
        };
        bool firstDone = false;
        bool secondDone = false;
        QObject context;
        QTimer::singleShot(10, &context, [&] { first->Complete(); first->Complete(); firstDone = true; });
        QTimer::singleShot(30, &context, [&] { second->Complete(); secondDone = true; });

        QVERIFY(m_app->suspend(5000));
        QVERIFY(firstDone);
        QVERIFY(secondDone);
    }

    void suspensionGivesUpOnADeferralNeverCompleted()
    {
        std::shared_ptr<SuspendingDeferral> kept;
        m_app->Suspending += [&](QObject*, SuspendingEventArgs& e) { kept = e.SuspendingOperation().GetDeferral(); };
        QVERIFY(!m_app->suspend(50));
        // Completing it late, after suspend gave up, must be harmless.
        kept->Complete();
    }

private:
    std::unique_ptr<TestApplication> m_app;
};

QTEST_MAIN(ApplicationTest)
#include "tst_application.moc"
