// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>

// Watches every event of the process; at the first paint of a widget that isWatched accepts, it
// waits for the rest of that paint pass to finish, prints the steady clock in nanoseconds on
// standard output and ends the program.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<bool(const QWidget*)> isWatched)
        : isWatched_(std::move(isWatched))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() && isWatched_(static_cast<QWidget*>(watched))) {
            seen_ = true;
            // The rest of the window is painted and flushed in the same pass; measure after it.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    std::function<bool(const QWidget*)> isWatched_;
    bool seen_ = false;
};
