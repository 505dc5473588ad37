// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// The old contents of a file kept aside while the file is written in place (truncated and
// written again, when its folder takes no new file beside it). The copy is synced before the
// write starts and removed once the write is whole; a copy still there afterwards is what a crash
// in the middle left, and holds the only whole text. While its write goes on the copy is locked,
// so that another run of the program never takes a copy that is still in use.
class InPlaceBackup {
public:
    // A copy left by a write that never finished.
    struct Left {
        QString backupPath; // the copy itself
        QString filePath; // the file whose old contents it holds
        qint64 modifiedMs = 0; // when the copy was made
    };

    // Keeps bytes, the contents of filePath, in a new copy in folder (made with mode 0700 when
    // missing), synced with its folder. Raises IOError when it cannot be kept.
    InPlaceBackup(const QString& folder, const QString& filePath, const QByteArray& bytes);
    // Removes the copy unless keep() was called; unlocks it either way.
    ~InPlaceBackup();
    InPlaceBackup(const InPlaceBackup&) = delete;
    InPlaceBackup& operator=(const InPlaceBackup&) = delete;

    // The copy stays on disk (the write failed and the file may be damaged).
    void keep() { keep_ = true; }
    // Where the copy is.
    QString path() const { return path_; }

    // The copies in folder that no running write holds.
    static QList<Left> leftIn(const QString& folder);
    // The old contents a copy holds. Raises IOError when it cannot be read or is not a copy.
    static QByteArray contentsOf(const QString& backupPath);

private:
    QString path_;
    int fd_ = -1;
    bool keep_ = false;
};

} // namespace platform
