// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PageTestSupport.h"
#include "support/QtTestMain.h"

#include "platform/io/Uri.h"

#include "support/TestSupport.h"

#include <QPointer>

using namespace Orvel_2_5;
using app_testing::navigations;
using testing_support::LaunchCatcher;
using pages_testing::PagesFixture;

namespace {

// Counts the offscreen platform's complaint that it cannot open an address: the launch ran and
// found no browser.
int g_refusedLaunches = 0;
QtMessageHandler g_previousHandler = nullptr;

// A Qt message handler is a plain function and can carry no state, which is why the count and the
// previous handler are globals. Messages that mention openUrl are counted and swallowed, and
// others go on to the previous handler.
void countRefusedLaunches(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("openUrl"))) {
        ++g_refusedLaunches;
        return;
    }
    g_previousHandler(type, context, message);
}

// Searches by object name at each call and returns null when the page has no such button.
platform::Button* githubButton(platform::Page* page)
{
    return page->findChild<platform::Button*>(QStringLiteral("GithubButton"));
}

} // namespace

// Clicks the project link and watches where the address goes. For each test init() points https
// links at browser_, which records them, so no real browser starts. Launches happen later than the
// click, so the tests wait for the record before they judge it.
class WebLinkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser_, "open"); }
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // browser_ lives as long as the test object, so addresses recorded by one test would
        // otherwise be counted in the next.
        browser_.urls.clear();
    }

    void theProjectAddressIsAnAbsoluteHttpsAddress()
    {
        const QString address = Update1MenuBase::projectWebAddress();
        // Strict mode rejects a malformed address, where the tolerant default would quietly repair
        // some mistakes and hide them.
        const QUrl strict(address, QUrl::StrictMode);
        QVERIFY2(strict.isValid(), qPrintable(strict.errorString()));
        QVERIFY(!strict.isRelative());
        QCOMPARE(strict.scheme(), QStringLiteral("https"));
        QVERIFY(!strict.host().isEmpty());
        // What the launcher is handed is the address itself, not a repaired version of it.
        QCOMPARE(strict.toString(), address);
        const platform::Uri uri(address);
        QCOMPARE(uri.AbsoluteUri(), address);
    }

    void oneClickOpensTheProjectPageOnceAndThePageStays()
    {
        PagesFixture fixture;
        // The guarded pointer turns null if the page is destroyed, so comparing it with the
        // current page below also shows that the page is still alive.
        QPointer<platform::Page> update = fixture.show(&PageTypes::Update1MenuBase);

        QTest::mouseClick(githubButton(update), Qt::LeftButton);

        QVERIFY(testing_support::waitUntil([&] { return !browser_.urls.isEmpty(); }));
        QCOMPARE(browser_.urls, QList<QUrl> { QUrl(QStringLiteral(ORVEL_PROJECT_URL)) });
        QCOMPARE(fixture.page(), update.data());
        QVERIFY(navigations().empty());
        QCOMPARE(fixture.reported->count(), 0);
    }

    void twoQuickClicksMakeTwoLaunches()
    {
        PagesFixture fixture;
        QPointer<platform::Page> update = fixture.show(&PageTypes::Update1MenuBase);

        // The second click comes before the first launch has had any chance to finish.
        QTest::mouseClick(githubButton(update), Qt::LeftButton);
        QTest::mouseClick(githubButton(update), Qt::LeftButton);
        // Nothing has been launched yet, which proves that both clicks fell before the first
        // launch.
        QVERIFY(browser_.urls.isEmpty());

        // Waiting for at least two lets a surplus launch through to the exact count below, which
        // then reports it.
        QVERIFY(testing_support::waitUntil([&] { return browser_.urls.size() >= 2; }));
        // One more round trip through the loop: no third launch trails behind.
        bool ticked = false;
        // The timer is tied to this object. Should the wait fail and the test return, the object
        // goes first and the callback can no longer write to ticked.
        QObject context;
        QTimer::singleShot(0, &context, [&] { ticked = true; });
        QVERIFY(testing_support::waitUntil([&] { return ticked; }));
        QCOMPARE(browser_.urls.size(), 2);
        QCOMPARE(fixture.page(), update.data());
    }

    void withoutABrowserNothingIsShownAndNothingChanges()
    {
        // Takes off the handler that init() set, so that the launch reaches the platform itself
        // and is refused there.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        PagesFixture fixture;
        QPointer<platform::Page> update = fixture.show(&PageTypes::Update1MenuBase);
        // Window count and label are noted before the click, to show afterwards that no message
        // window opened and the button did not change.
        const int topLevels = QApplication::topLevelWidgets().size();
        const QString label = githubButton(update)->text();
        g_refusedLaunches = 0;
        g_previousHandler = qInstallMessageHandler(countRefusedLaunches);

        QTest::mouseClick(githubButton(update), Qt::LeftButton);
        const bool launchRan = testing_support::waitUntil([&] { return g_refusedLaunches == 1; });
        // The normal handler is put back before the first check, since a failing one would leave
        // the test early.
        qInstallMessageHandler(g_previousHandler);

        QVERIFY(launchRan);
        QCOMPARE(fixture.page(), update.data());
        QVERIFY(navigations().empty());
        QCOMPARE(fixture.reported->count(), 0);
        QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
        QCOMPARE(githubButton(update)->text(), label);
        QVERIFY(githubButton(update)->isEnabled());
    }

    void leavingThePageWhileTheLaunchIsPendingIsHarmless()
    {
        PagesFixture fixture;
        QPointer<platform::Page> update = fixture.show(&PageTypes::Update1MenuBase);

        QTest::mouseClick(githubButton(update), Qt::LeftButton);
        QTest::mouseClick(update->findChild<platform::Button*>(QStringLiteral("NewFile1")), Qt::LeftButton);
        // Waits until the old page is really destroyed, not merely replaced, and then expects its
        // launch to arrive all the same.
        QVERIFY(testing_support::waitUntil([&] { return update.isNull(); }));

        QVERIFY(testing_support::waitUntil([&] { return browser_.urls.size() == 1; }));
        QVERIFY(qobject_cast<MainOrv1Menu*>(fixture.page()));
        QCOMPARE(fixture.reported->count(), 0);
    }

private:
    LaunchCatcher browser_;
};

ORVEL_TEST_MAIN(WebLinkTest)
#include "tst_weblink.moc"
