// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/encoding/ContentHash.h"
#include "platform/io/FileIdentity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QSaveFile;

namespace platform {

// New contents for a file, written a piece at a time and put in the file's place only when whole,
// as FileIO::writeBytes puts them there: a new file beside it (the old one's mode kept), synced,
// renamed over it and the folder synced; a failure at any point leaves the file as it was. The
// disk is set writing each piece as it comes, so that the sync at the end waits only for the
// last of them. When the folder takes no new file but the file itself may be written, the pieces
// are gathered and written in place at the end (FileIO::writeBytes). Used on one thread at a time.
class FileWriteStream {
public:
    // Starts new contents for the file at path; raises IOError, naming the file and why, when
    // they cannot be started (the folder is missing or not writable, and so on).
    explicit FileWriteStream(const QString& path);
    // Without commit(), the new contents go and the file stays as it was.
    ~FileWriteStream();
    FileWriteStream(const FileWriteStream&) = delete;
    FileWriteStream& operator=(const FileWriteStream&) = delete;

    // Appends bytes to the new contents; raises IOError with the system's reason (a full disk
    // says so), after which the stream is abandoned.
    void write(const QByteArray& bytes);
    // Puts the new contents in the file's place and gives what the file is now; raises IOError
    // and leaves the file as it was when that fails.
    FileIdentity commit();

private:
    [[noreturn]] void fail(const QString& reason);

    QString path_;
    QString target_;
    QString folder_;
    bool inPlace_ = false;
    QByteArray gathered_;
    std::unique_ptr<QSaveFile> file_;
    // The new contents' hash, for their identity.
    ContentHash hash_;
    qint64 written_ = 0;
    qint64 writing_ = 0;
};

} // namespace platform
