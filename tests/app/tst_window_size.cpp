// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a small screen at a large scale: a 1280×800 screen at twice the scale leaves
// 640×400 device-independent pixels, less than the window's usual size.
#include "app/App.h"

#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Window.h"

#include "support/QtTestMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

using platform::Window;

class WindowSizeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fittingKeepsAtMostNinetyPercentOfEachSide_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("room enough") << QSize(900, 640) << QRect(0, 0, 1920, 1050) << QSize(900, 640);
        QTest::newRow("small screen at scale 2") << QSize(900, 640) << QRect(0, 0, 640, 400) << QSize(576, 360);
        QTest::newRow("only too tall") << QSize(900, 640) << QRect(0, 0, 1280, 600) << QSize(900, 540);
        QTest::newRow("a second screen to the left") << QSize(900, 640) << QRect(-1280, 0, 800, 600) << QSize(720, 540);
        QTest::newRow("exactly ninety percent") << QSize(900, 630) << QRect(0, 0, 1000, 700) << QSize(900, 630);
        QTest::newRow("no screen known") << QSize(900, 640) << QRect() << QSize(900, 640);
    }
    void fittingKeepsAtMostNinetyPercentOfEachSide()
    {
        QFETCH(QSize, wanted);
        QFETCH(QRect, available);
        QFETCH(QSize, expected);
        QCOMPARE(Window::fitting(wanted, available), expected);
    }

    void theWindowOpensWithinItsScreen()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        // The screen the test set up: otherwise this test would show nothing.
        QCOMPARE(screen->devicePixelRatio(), 2.0);
        const QRect available = screen->availableGeometry();
        QCOMPARE(available.size(), QSize(640, 400));

        Orvel_2_5::App app;
        platform::ErrorReporter::instance().setShowsDialog(false);
        app.launch({});
        Window* window = Window::Current();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->width() <= available.width() * 9 / 10);
        QVERIFY(window->height() <= available.height() * 9 / 10);
        QVERIFY2(window->minimumWidth() <= window->width() && window->minimumHeight() <= window->height(),
                 "the smallest size allowed must fit as well");
        // The icon comes once the page has been painted.
        QVERIFY(testing_support::waitUntil([&] { return !window->windowIcon().isNull(); }));
        // Launched again (another start hands over), it keeps the size it has.
        window->resize(520, 370);
        app.launch({});
        QCOMPARE(window->size(), QSize(520, 370));
    }
};

// The small screen and the scale are set by the test's environment (see CMakeLists.txt): Qt reads
// them when the application starts.
ORVEL_TEST_MAIN(WindowSizeTest)

#include "tst_window_size.moc"
