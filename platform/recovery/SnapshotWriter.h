// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/recovery/Snapshot.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

// The thread that writes snapshot files: each file is written under a temporary name, synced,
// renamed over the last one and the folder synced, so that a crash at any moment leaves either
// the old snapshot or the new one, whole. Jobs run in the order given; a newer snapshot of a file
// still waiting replaces the older one, and a removal drops the writes of the file still waiting.
// The thread starts with the first job: a run that changes nothing (and the program's start)
// does without it.
class SnapshotWriter {
public:
    // Called on the writer's thread after each job with the file and, when it failed, why.
    using Report = std::function<void(const QString& path, bool removal, const QString& error)>;

    explicit SnapshotWriter(Report report);
    // Finishes every queued job, then ends the thread, when one started.
    ~SnapshotWriter();
    SnapshotWriter(const SnapshotWriter&) = delete;
    SnapshotWriter& operator=(const SnapshotWriter&) = delete;

    // Queues writing snapshot to path.
    void write(const QString& path, Snapshot snapshot);
    // Queues removing the file at path.
    void remove(const QString& path);
    // Waits until the queue is empty and no job runs; false when timeoutMs passed first.
    bool waitIdle(int timeoutMs);
    // Every write takes at least this long (tests).
    void setDelay(int delayMs);

    // Writes bytes to path as described above, synchronously; raises IOError.
    static void writeAtomically(const QString& path, const QByteArray& bytes);

private:
    struct Job {
        QString path;
        std::optional<Snapshot> snapshot; // none: remove
    };
    void run();
    // Starts the thread unless it runs; lock_ is held.
    void startLocked();

    Report report_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    int delayMs_ = 0;
    std::thread thread_;
};

} // namespace platform
