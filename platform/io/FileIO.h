#pragma once

#include "StorageFile.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>

namespace platform {

// Whole-file reads and writes. The work runs on a worker thread; the awaiting coroutine resumes
// on the thread that started it. Failures raise IOError with a message that names the file.
class FileIO {
public:
    // The file's text. A byte-order mark selects UTF-8, UTF-16 LE/BE or UTF-32 LE/BE; without
    // one the file must be UTF-8. Bytes that are not valid in the encoding, or a NUL character,
    // are an error: text is never read with replacement characters that a save would write back.
    static QCoro::Task<QString> ReadTextAsync(std::shared_ptr<StorageFile> file);

    // The file's bytes.
    static QCoro::Task<QByteArray> ReadBufferAsync(std::shared_ptr<StorageFile> file);

    // Replaces the file's contents with text as UTF-8 without a byte-order mark. The new contents
    // are complete on disk before the old ones go: a failed write leaves the file as it was. Raises
    // ArgumentError for a null file.
    static QCoro::Task<void> WriteTextAsync(std::shared_ptr<StorageFile> file, QString text);

    // The work the worker threads do, synchronous, with the same errors.
    static QString decodeText(const QByteArray& bytes, const QString& fileName);
    static QByteArray readBytes(const QString& path);
    static void writeBytes(const QString& path, const QByteArray& bytes);
};

} // namespace platform
