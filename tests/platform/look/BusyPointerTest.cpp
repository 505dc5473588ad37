// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/BusyPointer.h"

#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::BusyPointer;

// Runs the event loop until well past the pointer's delay, by a timer rather than a sleep.
void waitPastTheDelay()
{
    QTimer past;
    past.setSingleShot(true);
    QSignalSpy fired(&past, &QTimer::timeout);
    past.start(BusyPointer::delayMs * 2);
    ASSERT_TRUE(fired.wait(BusyPointer::delayMs * 20));
}

TEST(BusyPointer, showsOnlyAfterTheDelayAndGoesWithTheObject)
{
    auto busy = std::make_unique<BusyPointer>();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    waitPastTheDelay();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    busy.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BusyPointer, hiddenBeforeTheDelayNeverShows)
{
    BusyPointer busy;
    busy.hide();
    waitPastTheDelay();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BusyPointer, hidingTwiceRestoresThePointerOnce)
{
    // Another override below ours must survive our hide and our destruction.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        BusyPointer busy;
        waitPastTheDelay();
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        busy.hide();
        busy.hide();
    }
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
