// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/BusyPointer.h"

#include "support/LaunchedApp.h"
#include "support/QtTestMain.h"

#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using platform::BusyPointer;

// Checks when the busy cursor appears and goes, using QApplication's stack of override cursors as
// the only evidence. That stack is shared by the whole process, so each test has to leave it empty
// for the next one.
class BusyPointerTest : public QObject {
    Q_OBJECT

    // Runs the event loop until well past the pointer's delay, by a timer rather than a sleep.
    static bool waitPastTheDelay()
    {
        QTimer past;
        past.setSingleShot(true);
        QSignalSpy fired(&past, &QTimer::timeout);
        past.start(BusyPointer::delayMs * 2);
        // The result is returned for the caller to QVERIFY, since a failing QVERIFY in a helper
        // would leave only the helper.
        return fired.wait(BusyPointer::delayMs * 20);
    }

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }

    void showsOnlyAfterTheDelayAndGoesWithTheObject()
    {
        // Held by pointer so that the test can destroy it at a chosen moment and look at the
        // cursor afterwards.
        auto busy = std::make_unique<BusyPointer>();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(waitPastTheDelay());
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        busy.reset();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void hiddenBeforeTheDelayNeverShows()
    {
        BusyPointer busy;
        busy.hide();
        QVERIFY(waitPastTheDelay());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void hidingTwiceRestoresThePointerOnce()
    {
        // Another override below ours must survive our hide and our destruction.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        {
            BusyPointer busy;
            QVERIFY(waitPastTheDelay());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
            busy.hide();
            // With the destructor this makes three chances to restore. A second restore would pop
            // the wait cursor set above.
            busy.hide();
        }
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QApplication::restoreOverrideCursor();
        // An empty stack after one restore shows that only the test's own override was left.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

ORVEL_TEST_MAIN(BusyPointerTest)

#include "tst_busy_pointer.moc"
