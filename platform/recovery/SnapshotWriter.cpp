// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/recovery/SnapshotWriter.h"

#include "platform/errors/Error.h"
#include "platform/io/FileIO.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace platform {

// Callers queue jobs under lock_, and a single thread in run() takes them from the front, does the
// disk work without the lock and reports each result. wake_ tells that thread of new jobs or of
// the end, and idle_ tells waitIdle that the queue has run dry. busy_ covers the job that has left
// the queue but is not finished.
SnapshotWriter::SnapshotWriter(Report report)
    : report_(std::move(report))
{
}

void SnapshotWriter::startLocked()
{
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
}

SnapshotWriter::~SnapshotWriter()
{
    {
        // Set under the lock so that the thread cannot miss it between testing its condition and
        // going to sleep. The join below comes after the lock is released, since run() needs it to
        // finish.
        const std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void SnapshotWriter::write(const QString& path, Snapshot snapshot)
{
    {
        const std::lock_guard guard(lock_);
        for (Job& job : queue_) {
            // The newer snapshot takes over the older one's place in the queue, and no wake is
            // needed because that job was announced already. A waiting removal does not match, so
            // a write after it is queued behind it.
            if (job.path == path && job.snapshot) {
                job.snapshot = std::move(snapshot);
                return;
            }
        }
        queue_.push_back({ path, std::move(snapshot) });
        startLocked();
    }
    wake_.notify_all();
}

void SnapshotWriter::remove(const QString& path)
{
    {
        const std::lock_guard guard(lock_);
        // A job already taken by the thread is not in the queue any more; the removal then runs
        // after it and deletes what it wrote.
        std::erase_if(queue_, [&](const Job& job) { return job.path == path; });
        queue_.push_back({ path, std::nullopt });
        startLocked();
    }
    wake_.notify_all();
}

bool SnapshotWriter::waitIdle(int timeoutMs)
{
    std::unique_lock guard(lock_);
    return idle_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return queue_.empty() && !busy_; });
}

void SnapshotWriter::setDelay(int delayMs)
{
    const std::lock_guard guard(lock_);
    delayMs_ = delayMs;
}

void SnapshotWriter::writeAtomically(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    // The temporary file is in the target's own folder because rename cannot cross file systems.
    // For "a" and the random number 42 its name is ".a.0000002a.tmp".
    const QString temporary = info.absolutePath() + QStringLiteral("/.") + info.fileName()
        + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QByteArray native = QFile::encodeName(temporary);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw IOError(QCoreApplication::translate("SnapshotWriter", "Cannot write the recovery snapshot '%1': %2").arg(temporary, systemErrorText(errno)));
    try {
        FileIO::writeAll(fd, bytes, temporary);
        // The data must be on disk before the rename, or a crash could leave the final name on a
        // file whose contents never got there.
        if (::fsync(fd) != 0)
            throw IOError(QCoreApplication::translate("SnapshotWriter", "Cannot sync the recovery snapshot '%1': %2").arg(temporary, systemErrorText(errno)));
    } catch (...) {
        ::close(fd);
        ::unlink(native.constData());
        throw;
    }
    ::close(fd);
    if (::rename(native.constData(), QFile::encodeName(path).constData()) != 0) {
        // Saved first because unlink may change errno.
        const int cause = errno;
        ::unlink(native.constData());
        throw IOError(QCoreApplication::translate("SnapshotWriter", "Cannot write the recovery snapshot '%1': %2").arg(path, systemErrorText(cause)));
    }
    FileIO::syncFolder(info.absolutePath());
}

void SnapshotWriter::run()
{
    for (;;) {
        Job job;
        int delay = 0;
        {
            std::unique_lock guard(lock_);
            // Cleared only here, after the last job's report, so waitIdle returns once that report
            // is done.
            busy_ = false;
            if (queue_.empty())
                idle_.notify_all();
            wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
            // Stopping alone does not end the loop: jobs still queued are run first.
            if (queue_.empty())
                return;
            job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            delay = delayMs_;
        }
        QString error;
        // Noted before the snapshot is reset below, after which a write would look like a removal.
        const bool removal = !job.snapshot;
        try {
            if (!removal) {
                // The bytes are made here, not on the thread that took the text.
                const QByteArray bytes = job.snapshot->encode();
                job.snapshot.reset();
                if (delay > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                writeAtomically(job.path, bytes);
            } else {
                const QByteArray native = QFile::encodeName(job.path);
                // A file that is not there counts as removed, as when remove() dropped its first
                // write before it ran.
                if (::unlink(native.constData()) != 0 && errno != ENOENT)
                    throw IOError(QCoreApplication::translate("SnapshotWriter", "Cannot remove the recovery snapshot '%1': %2").arg(job.path, systemErrorText(errno)));
                FileIO::syncFolder(QFileInfo(job.path).absolutePath());
            }
        } catch (...) {
            error = messageOf(std::current_exception());
        }
        // Called without lock_, so it may queue further jobs. It must not throw, as it is outside
        // the try, nor call waitIdle, which would wait for this very job.
        if (report_)
            report_(job.path, removal, error);
    }
}

} // namespace platform
