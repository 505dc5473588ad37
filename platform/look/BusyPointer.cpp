// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/BusyPointer.h"

#include <QApplication>

namespace platform {

// Sets a busy override cursor when a single-shot timer runs out; hide(), which the destructor also
// calls, undoes it.
BusyPointer::BusyPointer()
{
    delay_.setSingleShot(true);
    QObject::connect(&delay_, &QTimer::timeout, &delay_, [this] {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        shown_ = true;
    });
    delay_.start(delayMs);
}

BusyPointer::~BusyPointer()
{
    hide();
}

void BusyPointer::hide()
{
    delay_.stop();
    // Override cursors stack, so restore only what the timer pushed.
    if (!shown_)
        return;
    shown_ = false;
    QApplication::restoreOverrideCursor();
}

} // namespace platform
