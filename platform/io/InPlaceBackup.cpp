// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/InPlaceBackup.h"

#include "platform/errors/Error.h"
#include "platform/io/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// Writes a file's old bytes to a locked copy under a random name, and later finds and reads copies
// that were left behind. A copy is the magic line, a line with the original's path, then the bytes
// unchanged; the constructor writes this layout and leftIn and contentsOf parse it, so the three
// must change together. The lock lasts until the destructor closes fd_, which is how leftIn tells
// a copy in use from a leftover.
const QByteArray kMagic = QByteArrayLiteral("in-place-backup 1\n");
const QString kSuffix = QStringLiteral(".backup");

QString randomName()
{
    return QStringLiteral("save-%1%2").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')).arg(kSuffix);
}

} // namespace

InPlaceBackup::InPlaceBackup(const QString& folder, const QString& filePath, const QByteArray& bytes)
{
    FileIO::makePrivateFolder(folder);
    path_ = QDir(folder).filePath(randomName());
    // O_EXCL makes a name that is already taken an error, so an older copy is never overwritten;
    // mode 0600 keeps the contents to the owner.
    fd_ = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        throw IOError(QCoreApplication::translate("InPlaceBackup", "Cannot keep a copy of '%1' before saving it: %2")
                          .arg(QFileInfo(filePath).fileName(), systemErrorText(errno)));
    ::flock(fd_, LOCK_EX);
    QByteArray head = kMagic + QFile::encodeName(filePath) + '\n';
    // The destructor does not run for a constructor that throws, so a failure has to remove the
    // partial copy and close the descriptor here.
    try {
        FileIO::writeAll(fd_, head, path_);
        FileIO::writeAll(fd_, bytes, path_);
        if (::fsync(fd_) != 0)
            throw IOError(QCoreApplication::translate("InPlaceBackup", "Cannot sync '%1': %2").arg(path_, systemErrorText(errno)));
        FileIO::syncFolder(folder);
    } catch (...) {
        ::unlink(QFile::encodeName(path_).constData());
        ::close(fd_);
        fd_ = -1;
        throw;
    }
}

InPlaceBackup::~InPlaceBackup()
{
    if (fd_ < 0)
        return;
    if (!keep_) {
        ::unlink(QFile::encodeName(path_).constData());
        // An exception must not leave a destructor, hence the std::nothrow form.
        FileIO::syncFolder(QFileInfo(path_).path(), std::nothrow);
    }
    ::close(fd_);
}

QList<InPlaceBackup::Left> InPlaceBackup::leftIn(const QString& folder)
{
    QList<Left> found;
    const QFileInfoList entries = QDir(folder).entryInfoList({ QStringLiteral("*") + kSuffix }, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const int fd = ::open(QFile::encodeName(entry.filePath()).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A write in progress holds its copy locked.
        const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
        QByteArray head(4096, '\0');
        // A copy that is still locked counts as a failed read and is skipped below, after its
        // descriptor is closed.
        const ssize_t got = free ? ::read(fd, head.data(), head.size()) : -1;
        ::close(fd);
        if (got <= 0)
            continue;
        head.truncate(got);
        // The search starts behind the magic line's own newline. For "/a/b.txt" the path takes
        // bytes 18 to 25, end is 26 and the old contents start at 27.
        const qsizetype end = head.indexOf('\n', kMagic.size());
        if (!head.startsWith(kMagic) || end < 0)
            continue;
        found.append({ entry.filePath(), QFile::decodeName(head.mid(kMagic.size(), end - kMagic.size())),
                       entry.lastModified().toMSecsSinceEpoch() });
    }
    return found;
}

QByteArray InPlaceBackup::contentsOf(const QString& backupPath)
{
    const QByteArray bytes = FileIO::readBytes(backupPath);
    const qsizetype end = bytes.indexOf('\n', kMagic.size());
    if (!bytes.startsWith(kMagic) || end < 0)
        throw IOError(QCoreApplication::translate("InPlaceBackup", "'%1' is not a copy kept while saving").arg(QFileInfo(backupPath).fileName()));
    return bytes.mid(end + 1);
}

} // namespace platform
