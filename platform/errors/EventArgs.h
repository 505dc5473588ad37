#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace platform {

// Arguments of Button.Click and TextBlock.SelectionChanged.
struct RoutedEventArgs {
};

// Arguments of Image.Tapped.
struct TappedRoutedEventArgs : RoutedEventArgs {
    bool Handled = false;
};

// Arguments of Application.OnLaunched.
struct LaunchActivatedEventArgs {
    QString Arguments;
    bool PrelaunchActivated = false;
};

// A deferral of suspension: suspension goes on once every deferral taken has been completed.
class SuspendingDeferral {
public:
    explicit SuspendingDeferral(std::function<void()> complete) : m_complete(std::move(complete)) { }
    // Completes the deferral; later calls do nothing.
    void Complete()
    {
        if (auto complete = std::exchange(m_complete, nullptr))
            complete();
    }

private:
    std::function<void()> m_complete;
};

// The suspension in progress.
class SuspendingOperation {
public:
    explicit SuspendingOperation(std::function<void()> complete)
        : m_state(std::make_shared<State>())
    {
        m_state->complete = std::move(complete);
    }
    // A deferral may be completed after suspension gave up waiting for it; it must then find
    // nothing to call rather than a finished operation.
    ~SuspendingOperation() { m_state->complete = nullptr; }
    SuspendingOperation(const SuspendingOperation&) = delete;
    SuspendingOperation& operator=(const SuspendingOperation&) = delete;

    // Holds suspension back until the returned deferral is completed.
    std::shared_ptr<SuspendingDeferral> GetDeferral()
    {
        ++m_state->pending;
        return std::make_shared<SuspendingDeferral>([state = m_state] {
            if (--state->pending == 0 && state->complete)
                state->complete();
        });
    }
    // True until every deferral taken has been completed.
    bool pending() const { return m_state->pending > 0; }

private:
    struct State {
        int pending = 0;
        std::function<void()> complete;
    };
    std::shared_ptr<State> m_state;
};

// Arguments of Application.Suspending.
class SuspendingEventArgs {
public:
    explicit SuspendingEventArgs(platform::SuspendingOperation* operation) : m_operation(operation) { }
    platform::SuspendingOperation& SuspendingOperation() const { return *m_operation; }

private:
    platform::SuspendingOperation* m_operation;
};

} // namespace platform
