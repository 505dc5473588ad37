// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>

namespace platform {

// What a coroutine on the UI thread awaits to let the event loop run for at least time:
// `co_await Pause(20ms);`. A coroutine destroyed while it waits is never resumed.
class Pause {
public:
    // A pause of at least time; 0 lets the events already queued run first.
    explicit Pause(std::chrono::milliseconds time)
        : time_(time)
    {
    }

    // Always waits, even for 0: the point is to give the event loop its turn.
    bool await_ready() const noexcept { return false; }
    // Resumes waiting from the event loop once time has passed.
    void await_suspend(std::coroutine_handle<> waiting);
    // Nothing to hand back.
    void await_resume() const noexcept {}

private:
    std::chrono::milliseconds time_;
    // Held apart so that the pause can be moved into the awaiting coroutine.
    std::unique_ptr<QTimer> timer_;
};

} // namespace platform
