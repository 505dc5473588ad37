// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace platform {

// Arguments of Button.Click and TextBlock.SelectionChanged.
struct RoutedEventArgs {
};

// Arguments of Image.Tapped.
struct TappedRoutedEventArgs : RoutedEventArgs {
};

// Arguments of Application.OnLaunched.
struct LaunchActivatedEventArgs {
    // The launch's arguments joined with spaces.
    QString Arguments;
    // The same arguments one by one (empty when the launch was described by Arguments alone).
    QStringList ArgumentList;
    bool PrelaunchActivated = false;
};

// A deferral of suspension: suspension goes on once every deferral taken has been completed.
class SuspendingDeferral {
public:
    explicit SuspendingDeferral(std::function<void()> complete) : complete_(std::move(complete)) { }
    // Completes the deferral; later calls do nothing.
    void Complete()
    {
        if (auto complete = std::exchange(complete_, nullptr))
            complete();
    }

private:
    std::function<void()> complete_;
};

// The suspension in progress.
class SuspendingOperation {
public:
    explicit SuspendingOperation(std::function<void()> complete)
        : state_(std::make_shared<State>())
    {
        state_->complete = std::move(complete);
    }
    // A deferral may be completed after suspension gave up waiting for it; it must then find
    // nothing to call rather than a finished operation.
    ~SuspendingOperation() { state_->complete = nullptr; }
    SuspendingOperation(const SuspendingOperation&) = delete;
    SuspendingOperation& operator=(const SuspendingOperation&) = delete;

    // Holds suspension back until the returned deferral is completed.
    std::shared_ptr<SuspendingDeferral> GetDeferral()
    {
        ++state_->pending;
        return std::make_shared<SuspendingDeferral>([state = state_] {
            if (--state->pending == 0 && state->complete)
                state->complete();
        });
    }
    // True until every deferral taken has been completed.
    bool pending() const { return state_->pending > 0; }

private:
    struct State {
        int pending = 0;
        std::function<void()> complete;
    };
    std::shared_ptr<State> state_;
};

// Arguments of Application.Suspending.
class SuspendingEventArgs {
public:
    explicit SuspendingEventArgs(platform::SuspendingOperation* operation) : operation_(operation) { }
    platform::SuspendingOperation& SuspendingOperation() const { return *operation_; }

private:
    platform::SuspendingOperation* operation_;
};

} // namespace platform
