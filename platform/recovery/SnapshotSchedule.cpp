// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/recovery/SnapshotSchedule.h"

#include <QElapsedTimer>

#include <algorithm>

namespace platform {

// Keeps the times of the first and last change not yet in a snapshot and works out from them, on
// each query, when the next one is due; it starts no timer, so the owner has to ask.
SnapshotSchedule::SnapshotSchedule(Clock clock)
    : clock_(std::move(clock))
{
    if (!clock_) {
        clock_ = [] {
            // One timer serves every schedule without a clock of its own, so their times can be
            // compared.
            static QElapsedTimer timer = [] {
                QElapsedTimer started;
                started.start();
                return started;
            }();
            return timer.elapsed();
        };
    }
}

void SnapshotSchedule::changed()
{
    const qint64 time = clock_();
    if (!pending_)
        firstChange_ = time;
    lastChange_ = time;
    pending_ = true;
}

void SnapshotSchedule::taken()
{
    pending_ = false;
}

std::optional<qint64> SnapshotSchedule::dueAt() const
{
    if (!pending_)
        return std::nullopt;
    // Changes at 0 and 400 are due at 1400; with changes every 500 up to 29500, the bound at 30000
    // comes before 30500.
    return std::min(lastChange_ + idleMs, firstChange_ + longestMs);
}

bool SnapshotSchedule::isDue() const
{
    const auto due = dueAt();
    return due && clock_() >= *due;
}

std::optional<qint64> SnapshotSchedule::msUntilDue() const
{
    const auto due = dueAt();
    if (!due)
        return std::nullopt;
    return std::max<qint64>(0, *due - clock_());
}

} // namespace platform
