// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/io/StorageFile.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// Whole-file reads and writes. The work runs on a thread of its own; a read never keeps the program
// from ending however long the system takes, while a write is finished first (waitForWrites). The
// awaiting coroutine resumes on the thread that started it. Failures raise IOError with a message that names the file and says why in words.
// Only regular files are read: a named pipe, device or folder is refused before anything is
// read, the size found on opening bounds the read (a file that changes size meanwhile is an
// error), and a file too large for the memory available is refused by its size.
class FileIO {
public:
    // The file's text, refused by its size when the editor could not hold it in the memory
    // available (MemoryBudget). A byte-order mark selects UTF-8, UTF-16 LE/BE or UTF-32 LE/BE; without
    // one the file must be UTF-8. Bytes that are not valid in the encoding, or a NUL character,
    // are an error: text is never read with replacement characters that a save would write back.
    static QCoro::Task<QString> ReadTextAsync(std::shared_ptr<StorageFile> file);

    // The file's bytes.
    static QCoro::Task<QByteArray> ReadBufferAsync(std::shared_ptr<StorageFile> file);

    // Replaces the file's contents with text as UTF-8 without a byte-order mark. The new contents
    // are complete on disk before the old ones go: a failed write leaves the file as it was. Raises
    // ArgumentError for a null file.
    static QCoro::Task<void> WriteTextAsync(std::shared_ptr<StorageFile> file, QString text);

    // Returns once every write started has ended; the program calls it before it ends, so that a
    // quit during a save leaves the complete new file.
    static void waitForWrites();

    // The work the worker threads do, synchronous, with the same errors.
    static QString decodeText(const QByteArray& bytes, const QString& fileName);
    // The bytes of the regular file at path; refused by its size when memoryPerByte times it is
    // more than the memory available.
    static QByteArray readBytes(const QString& path, int memoryPerByte = 1);
    static void writeBytes(const QString& path, const QByteArray& bytes);

    // Runs hook on the reading thread once the file is open and its size known, before its
    // bytes are read; for tests that need a read to be in progress. Empty removes it.
    static void setReadHookForTesting(std::function<void(const QString& path)> hook);
    // Runs hook on the writing thread of WriteTextAsync before anything is written; for tests
    // that need a save to be in progress. Empty removes it.
    static void setWriteHookForTesting(std::function<void(const QString& path)> hook);
};

} // namespace platform
