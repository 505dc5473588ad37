// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors/Error.h"
#include "platform/io/Launcher.h"
#include "platform/io/Uri.h"

#include "support/QtTestMain.h"
#include "support/LaunchCatcher.h"
#include "support/TestSupport.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

using namespace platform;

using testing_support::LaunchCatcher;

// Checks which addresses a Uri accepts, then what launching one reports. Launches go through
// QDesktopServices, whose handlers are global to the process, so the tests depend on cleanup to
// keep them apart.
class UriLauncherTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row, also after a failure. Dropping the handler lets the
    // test without one see a true absence, and clearing the list keeps the counts of later tests
    // right.
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        catcher_.urls.clear();
    }

    void absoluteAddressesAreTaken_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("web page") << QStringLiteral("https://example.org/orvel") << QStringLiteral("https");
        QTest::newRow("port, query and fragment") << QStringLiteral("https://example.org:8443/a?b=c#d") << QStringLiteral("https");
        // An empty host is fine for this scheme, while the refused rows below show that https
        // needs one.
        QTest::newRow("markup address") << QStringLiteral("ms-appx:///Login1.xaml") << QStringLiteral("ms-appx");
        QTest::newRow("local file") << QStringLiteral("file:///tmp/notes.txt") << QStringLiteral("file");
    }

    void absoluteAddressesAreTaken()
    {
        QFETCH(QString, address);
        QFETCH(QString, scheme);
        const Uri uri(address);
        QCOMPARE(uri.SchemeName(), scheme);
        // The address comes back character for character, with port, query and fragment where the
        // row has them.
        QCOMPARE(uri.AbsoluteUri(), address);
        QVERIFY(!uri.url().isRelative());
    }

    void relativeOrMalformedAddressesAreRefused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative path") << QStringLiteral("docs/index.html");
        QTest::newRow("rooted path without scheme") << QStringLiteral("/usr/share/doc");
        // Names a host but no scheme, so it is still relative.
        QTest::newRow("network path without scheme") << QStringLiteral("//example.org/orvel");
        QTest::newRow("scheme only") << QStringLiteral("https://");
        // Has a scheme, but what follows is a path and not a host.
        QTest::newRow("web scheme without host") << QStringLiteral("https:orvel");
        QTest::newRow("space in host") << QStringLiteral("https://exa mple.org/");
        QTest::newRow("unclosed address literal") << QStringLiteral("https://[::1/");
        QTest::newRow("plain words") << QStringLiteral("open the project page");
        // Ports end at 65535.
        QTest::newRow("bad port") << QStringLiteral("https://example.org:99999/");
    }

    void relativeOrMalformedAddressesAreRefused()
    {
        QFETCH(QString, address);
        try {
            Uri uri(address);
            // Shows what the address was taken for, which helps to see why it was let through.
            QFAIL(qPrintable(QStringLiteral("accepted as %1").arg(uri.AbsoluteUri())));
        } catch (const ArgumentError& e) {
            QVERIFY2(e.Message().contains(address), qPrintable(e.Message()));
        }
    }

    void launchCompletesTrueWhenAProgramTakesTheAddress()
    {
        LaunchCatcher& catcher = catcher_;
        // The handler is called by the name of its slot, "open". It points at a member of the test
        // class, so it stays valid until cleanup unsets it, even if a check below returns early.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");

        const bool launched = testing_support::runTask(Launcher::LaunchUriAsync(Uri(QStringLiteral("https://example.org/p"))));

        QVERIFY(launched);
        QCOMPARE(catcher.urls, QList<QUrl> { QUrl(QStringLiteral("https://example.org/p")) });
    }

    void launchCompletesFalseWhenNoProgramTakesTheAddress()
    {
        // The offscreen platform has no browser; without a handler nothing can take the address.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*openUrl.*")));
        // The expected warning has to be announced before this call. QTest also fails the test if
        // that warning does not come.
        const bool launched = testing_support::runTask(Launcher::LaunchUriAsync(Uri(QStringLiteral("https://example.org/p"))));
        QVERIFY(!launched);
    }

    void eachLaunchMakesOneRequestEvenWhenTheyOverlap()
    {
        LaunchCatcher& catcher = catcher_;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");

        // Both tasks are created before either is waited for, so the second request is made while
        // the first task is still held.
        auto first = Launcher::LaunchUriAsync(Uri(QStringLiteral("https://example.org/1")));
        auto second = Launcher::LaunchUriAsync(Uri(QStringLiteral("https://example.org/2")));
        QVERIFY(testing_support::runTask(std::move(first)));
        QVERIFY(testing_support::runTask(std::move(second)));

        // Exactly two requests, in the order they were started: none is merged, dropped or
        // repeated.
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls.at(0).path(), QStringLiteral("/1"));
        QCOMPARE(catcher.urls.at(1).path(), QStringLiteral("/2"));
    }

private:
    LaunchCatcher catcher_;
};

ORVEL_TEST_MAIN(UriLauncherTest)
#include "tst_uri_launcher.moc"
