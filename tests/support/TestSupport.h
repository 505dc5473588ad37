// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace testing_support {

namespace detail {

template <class T>
struct Slot {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

template <>
struct Slot<void> {
    std::exception_ptr error;
    bool done = false;
};

template <class T>
QCoro::Task<void> drive(QCoro::Task<T> task, Slot<T>* slot, QEventLoop* loop)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            slot->value = co_await task;
    } catch (...) {
        slot->error = std::current_exception();
    }
    slot->done = true;
    loop->quit();
}

} // namespace detail

// Runs the task on this thread's event loop until it completes and returns its result, rethrowing
// what it threw. Throws std::runtime_error when it does not complete within timeoutMs.
template <class T>
T runTask(QCoro::Task<T> task, int timeoutMs = 10000)
{
    QEventLoop loop;
    detail::Slot<T> slot;
    auto driver = detail::drive(std::move(task), &slot, &loop);
    if (!slot.done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!slot.done)
        throw std::runtime_error("task did not complete in time");
    if (slot.error)
        std::rethrow_exception(slot.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*slot.value);
}

// Processes events until pred() holds or timeoutMs passes; returns whether it holds. The default
// leaves room for a sanitizer build on a loaded machine, several times slower than a plain one.
template <class Pred>
bool waitUntil(Pred pred, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The visible top-level widget of type T (and object name, when given), waiting up to timeoutMs.
template <class T = QWidget>
T* waitForWindow(const QString& objectName = {}, int timeoutMs = 20000)
{
    T* found = nullptr;
    waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* typed = qobject_cast<T*>(w);
            if (typed && w->isVisible() && (objectName.isEmpty() || w->objectName() == objectName)) {
                found = typed;
                return true;
            }
        }
        return false;
    }, timeoutMs);
    return found;
}

} // namespace testing_support
