#pragma once

#include "TypeInfo.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace platform {

// Arguments of Button.Click and TextBlock.SelectionChanged.
struct RoutedEventArgs {
};

// Arguments of Image.Tapped.
struct TappedRoutedEventArgs : RoutedEventArgs {
    bool Handled = false;
};

// Arguments of Page.OnNavigatedTo: the page type and the parameter given to Frame::Navigate.
struct NavigationEventArgs {
    Type SourcePageType = nullptr;
    QVariant Parameter;
};

// Arguments of Frame.NavigationFailed.
struct NavigationFailedEventArgs {
    Type SourcePageType = nullptr;
    QString Exception; // message of the error that stopped the page from loading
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
    explicit SuspendingOperation(std::function<void()> complete) : m_complete(std::move(complete)) { }
    // Holds suspension back until the returned deferral is completed.
    std::shared_ptr<SuspendingDeferral> GetDeferral()
    {
        ++m_pending;
        return std::make_shared<SuspendingDeferral>([this] { finishOne(); });
    }
    // True until every deferral taken has been completed.
    bool pending() const { return m_pending > 0; }

private:
    void finishOne()
    {
        if (--m_pending == 0 && m_complete)
            m_complete();
    }
    int m_pending = 0;
    std::function<void()> m_complete;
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
