// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/FileWatch.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace platform {

namespace {

ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

FileWatch::FileWatch(QObject* parent)
    : QObject(parent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        rewatch();
        Q_EMIT changed(path_);
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::somethingHappened);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString&) {
        // The folder changes for every file in it; only a change of this file's entry counts: it
        // came, went, or is another file now (renamed over it).
        if (QFileInfo::exists(path_) != (inode_ != 0) || inodeOf(path_) != inode_)
            somethingHappened();
    });
}

void FileWatch::watch(const QString& path)
{
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    settle_.stop();
    path_ = path;
    inode_ = 0;
    rewatch();
}

void FileWatch::rewatch()
{
    if (path_.isEmpty())
        return;
    // Watching again what is watched already is harmless; a replaced file needs it.
    const QString folder = QFileInfo(path_).absolutePath();
    if (!watcher_.directories().contains(folder) && QFileInfo(folder).isDir())
        watcher_.addPath(folder);
    if (watcher_.files().contains(path_))
        watcher_.removePath(path_);
    inode_ = inodeOf(path_);
    if (inode_ != 0)
        watcher_.addPath(path_);
}

void FileWatch::somethingHappened()
{
    rewatch();
    settle_.start();
}

} // namespace platform
