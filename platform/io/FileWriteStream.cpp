// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/FileWriteStream.h"

#include "platform/errors/Error.h"
#include "platform/io/FileIO.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QSaveFile>

#include <fcntl.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// The disk is set writing once this much is waiting: large enough that each request is worth a
// system call, small enough that little is left for the sync at the end.
constexpr qint64 writebackStep = 8 << 20;

// Qt's own text when it has one; the system's words for errno when Qt has none ("Unknown
// error" is what QSaveFile says of a full disk).
QString reasonOf(const QFileDevice& file, int cause)
{
    const QString qtText = file.errorString();
    if (!qtText.isEmpty() && !qtText.startsWith(QLatin1String("Unknown error")))
        return qtText;
    if (cause != 0)
        return systemErrorText(cause);
    return QCoreApplication::translate("FileIO", "the system gave no reason");
}

} // namespace

// Hashing takes about as long as writing to the system's cache: beside it, the two overlap.
class FileWriteStream::Hasher {
public:
    Hasher()
        : thread_([this] { run(); })
    {
    }
    ~Hasher() { stop(); }
    // Hashes bytes after those added before; waits while much is still to hash, so that the
    // pieces waiting stay few.
    void add(QByteArray bytes)
    {
        {
            std::unique_lock lock(mutex_);
            taken_.wait(lock, [this] { return queued_ < 64 << 20; });
            queued_ += bytes.size();
            pieces_.push_back(std::move(bytes));
        }
        changed_.notify_one();
    }
    // The hash of all that was added.
    QByteArray result()
    {
        stop();
        return hash_.result();
    }

private:
    void run()
    {
        for (;;) {
            QByteArray piece;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return ended_ || !pieces_.empty(); });
                if (pieces_.empty())
                    return;
                piece = std::move(pieces_.front());
                pieces_.pop_front();
            }
            hash_.addData(piece);
            {
                const std::lock_guard lock(mutex_);
                queued_ -= piece.size();
            }
            taken_.notify_one();
        }
    }

    void stop()
    {
        if (!thread_.joinable())
            return;
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        changed_.notify_one();
        thread_.join();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable taken_;
    std::deque<QByteArray> pieces_;
    qsizetype queued_ = 0;
    bool ended_ = false;
    QCryptographicHash hash_ { FileIdentity::hashAlgorithm };
    std::thread thread_;
};

FileWriteStream::FileWriteStream(const QString& path)
    : path_(path)
    , hasher_(std::make_unique<Hasher>())
{
    const QFileInfo info(path);
    // The folder that receives the new file is the one of the file a link points to.
    target_ = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    folder_ = QFileInfo(target_).absolutePath();
    inPlace_ = FileIO::writesInPlace(path);
    if (inPlace_)
        return;
    file_ = std::make_unique<QSaveFile>(path);
    errno = 0;
    if (!file_->open(QIODevice::WriteOnly))
        fail(reasonOf(*file_, errno));
}

FileWriteStream::~FileWriteStream()
{
    if (file_ && file_->isOpen())
        file_->cancelWriting();
}

void FileWriteStream::fail(const QString& reason)
{
    if (file_ && file_->isOpen())
        file_->cancelWriting();
    throw IOError(QCoreApplication::translate("FileIO", "Cannot save '%1': %2").arg(QFileInfo(path_).fileName(), reason));
}

void FileWriteStream::write(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (inPlace_) {
        gathered_.append(bytes);
        hasher_->add(bytes);
        return;
    }
    if (!file_ || !file_->isOpen())
        fail(systemErrorText(ECANCELED));
    // QSaveFile keeps small writes in its buffer and commits even when the flush at close fails
    // (a full disk): flushing each piece is what keeps a truncated file from replacing the old
    // one. errno is taken at once: QSaveFile itself calls a full disk an unknown error.
    errno = 0;
    if (file_->write(bytes.data(), bytes.size()) != bytes.size() || !file_->flush())
        fail(reasonOf(*file_, errno));
    hasher_->add(bytes);
    written_ += bytes.size();
    if (written_ - writing_ >= writebackStep) {
        // Only a start: the sync at the end is what makes the contents safe.
        ::sync_file_range(file_->handle(), writing_, written_ - writing_, SYNC_FILE_RANGE_WRITE);
        writing_ = written_;
    }
}

FileIdentity FileWriteStream::commit()
{
    if (inPlace_) {
        FileIO::writeBytes(path_, gathered_);
        return FileIdentity::ofHashed(target_, hasher_->result());
    }
    if (!file_ || !file_->isOpen())
        fail(systemErrorText(ECANCELED));
    errno = 0;
    if (!file_->commit())
        fail(reasonOf(*file_, errno));
    // QSaveFile syncs the new file but not the rename: without this a power cut can bring the old
    // contents back.
    FileIO::syncFolder(folder_);
    return FileIdentity::ofHashed(target_, hasher_->result());
}

} // namespace platform
