// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors/Pause.h"

namespace platform {

void Pause::await_suspend(std::coroutine_handle<> waiting)
{
    // The timer lives in the waiting coroutine's frame: if that frame goes, so does the timer,
    // and nothing resumes a coroutine that is no more.
    timer_ = std::make_unique<QTimer>();
    timer_->setSingleShot(true);
    // A coarse timer may fire a little early; a pause lasts at least its time.
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, [waiting] { waiting.resume(); });
    timer_->start(time_);
}

} // namespace platform
