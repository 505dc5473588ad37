// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/FileWriteStream.h"

#include "platform/errors/Error.h"
#include "platform/io/FileIO.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>

#include <cerrno>

namespace platform {

namespace {

// The disk is set writing once this much is waiting: large enough that each request is worth a
// system call, small enough that little is left for the sync at the end.
constexpr qint64 writebackStep = 2 << 20;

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

FileWriteStream::FileWriteStream(const QString& path)
    : path_(path)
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
        hash_.add(bytes);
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
    hash_.add(bytes);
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
        return FileIdentity::ofHashed(target_, FileIdentity::hashValue(hash_.value()));
    }
    if (!file_ || !file_->isOpen())
        fail(systemErrorText(ECANCELED));
    errno = 0;
    if (!file_->commit())
        fail(reasonOf(*file_, errno));
    // QSaveFile syncs the new file but not the rename: without this a power cut can bring the old
    // contents back.
    FileIO::syncFolder(folder_);
    return FileIdentity::ofHashed(target_, FileIdentity::hashValue(hash_.value()));
}

} // namespace platform
