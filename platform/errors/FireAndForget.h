// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors/ErrorReporter.h"

#include <coroutine>

namespace platform {

// Return type of an event handler that waits. It starts at once, runs until its first co_await,
// and frees itself when it ends; an exception that leaves it goes to the ErrorReporter.
// Nobody can wait for it: use QCoro::Task for operations that have a result.
struct FireAndForget {
    struct promise_type {
        FireAndForget get_return_object() const noexcept { return {}; }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        std::suspend_never final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept { ErrorReporter::report(std::current_exception()); }
    };
};

} // namespace platform
