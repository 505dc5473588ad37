// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

namespace platform {

// When a document's next snapshot is due: a short pause after the last change (typing has
// stopped), and never later than a longer bound after the first change not yet in a snapshot
// (typing that never pauses is still kept). Time comes from a clock given in milliseconds, so that
// tests can move it by hand.
class SnapshotSchedule {
public:
    using Clock = std::function<qint64()>;

    // The pause after the last change after which a snapshot is due.
    static constexpr qint64 idleMs = 1000;
    // The longest a change waits for its snapshot while changes keep coming.
    static constexpr qint64 longestMs = 30000;

    // A schedule on clock (a monotonic clock when empty), with nothing due.
    explicit SnapshotSchedule(Clock clock = {});

    // The text changed now.
    void changed();
    // A snapshot of the text as it is now was taken (its write may still be going on); what
    // changes from here on waits for the next one.
    void taken();
    // No snapshot is wanted until the next change (the text was saved or reverted).
    void clear() { pending_ = false; }

    // Whether a change is waiting for a snapshot.
    bool isPending() const { return pending_; }
    // When the next snapshot is due by the clock; nothing when no change waits.
    std::optional<qint64> dueAt() const;
    // Whether a snapshot is due now.
    bool isDue() const;
    // Milliseconds from now until the next snapshot is due (0 when due); nothing when none waits.
    std::optional<qint64> msUntilDue() const;
    // The clock's time now.
    qint64 now() const { return clock_(); }

private:
    Clock clock_;
    bool pending_ = false;
    qint64 firstChange_ = 0;
    qint64 lastChange_ = 0;
};

} // namespace platform
