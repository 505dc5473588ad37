// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <sys/types.h>

namespace platform {

// Tells when the file at a path may have been changed, replaced, removed or made again by
// another program. QFileSystemWatcher stops watching a path once the file there is replaced (an
// atomic save renames a new file over it) or removed, so the path is added again after every
// change, and its folder is watched too, to see the file come back. A burst of changes (a write in
// pieces, a rename) gives one changed(), a moment after the last.
class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(QObject* parent = nullptr);

    // Watches path from now on; empty stops watching.
    void watch(const QString& path);
    QString path() const { return path_; }

    // How long changes must have stopped before changed() is emitted, in milliseconds.
    static constexpr int settleMs = 150;

Q_SIGNALS:
    // Something happened to the file (or the entry of its name in its folder).
    void changed(const QString& path);

private:
    void rewatch();
    void somethingHappened();

    QFileSystemWatcher watcher_;
    QTimer settle_;
    QString path_;
    // The file watched (0: none there); another number at the path is another file.
    ino_t inode_ = 0;
};

} // namespace platform
