// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/encoding/EncodingDetector.h"
#include "platform/encoding/TextEncoding.h"
#include "platform/io/FileIdentity.h"
#include "platform/io/StorageFile.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <new>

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
    // one the file is UTF-8 when it is valid UTF-8, else in the encoding EncodingDetector finds.
    // Bytes that are not valid in the encoding a mark names are an error, and NUL bytes outside
    // UTF-16 and UTF-32 a BinaryFileError: text is never read with replacement characters that a
    // save would write back.
    static QCoro::Task<QString> ReadTextAsync(std::shared_ptr<StorageFile> file);
    // The same read, with the encoding the text was found in, and what the file was as it was read
    // into identity (when not null), taken from the bytes read and the open file, so that no
    // change in between goes unseen.
    static QCoro::Task<DecodedText> ReadDecodedTextAsync(std::shared_ptr<StorageFile> file, std::shared_ptr<FileIdentity> identity = nullptr);
    // The file's text read in encoding (a mark of that encoding is taken off and kept); an
    // IOError when its bytes are not text in that encoding. acceptNul reads NUL bytes as
    // characters, to show a binary file.
    // identity as for ReadDecodedTextAsync.
    static QCoro::Task<DecodedText> ReadTextAsAsync(std::shared_ptr<StorageFile> file, TextEncoding encoding, bool acceptNul = false,
                                                    std::shared_ptr<FileIdentity> identity = nullptr);

    // The file's bytes.
    static QCoro::Task<QByteArray> ReadBufferAsync(std::shared_ptr<StorageFile> file);

    // Replaces the file's contents with text as UTF-8 without a byte-order mark, and gives what the
    // file is once written. The new contents are complete on disk, and the folder synced after the
    // rename, before the old ones go: a failed write leaves the file as it was. A file that may be
    // written in a folder that takes no new file is written in place instead (see writeBytes).
    // Raises ArgumentError for a null file.
    static QCoro::Task<FileIdentity> WriteTextAsync(std::shared_ptr<StorageFile> file, QString text);
    // The same write in encoding, its byte-order mark first when it has one. When the encoding
    // cannot hold a character of text, nothing is written and UnencodableTextError says which.
    static QCoro::Task<FileIdentity> WriteTextAsync(std::shared_ptr<StorageFile> file, QString text, TextEncoding encoding);

    // Returns once every write started has ended; the program calls it before it ends, so that a
    // quit during a save leaves the complete new file.
    static void waitForWrites();

    // The work the worker threads do, synchronous, with the same errors.
    static QString decodeText(const QByteArray& bytes, const QString& fileName);
    static DecodedText decodeFile(const QByteArray& bytes, const QString& fileName);
    static DecodedText decodeFileAs(const QByteArray& bytes, const QString& fileName, const TextEncoding& encoding, bool acceptNul);
    static QByteArray encodeText(const QString& text, const QString& fileName, const TextEncoding& encoding);
    // The bytes of the regular file at path; refused by its size when memoryPerByte times it is
    // more than the memory available.
    // identity, when given, receives what the file was as read.
    static QByteArray readBytes(const QString& path, int memoryPerByte = 1, FileIdentity* identity = nullptr);
    // Writes bytes as the file's whole contents and gives the file's identity after. Normally a new
    // file beside it replaces it (its mode kept), the folder synced after the rename. When the
    // folder takes no new file but the file itself may be written, the file is truncated and
    // written in place, synced, keeping its mode and owner; its old contents are kept in an
    // InPlaceBackup in backupFolder() until the write is whole, and written back on a failure.
    static FileIdentity writeBytes(const QString& path, const QByteArray& bytes);
    // Whether writeBytes (and FileWriteStream) write the file at path in place: it exists and may
    // be written, its folder takes no new file.
    static bool writesInPlace(const QString& path);

    // For a writer of its own (a text written while it is still being taken): the write counts
    // as running, for waitForWrites, from writeBegun until the matching writeEnded.
    static void writeBegun();
    static void writeEnded();
    // Called on a writer's thread before its write replaces anything at path (a writer of
    // pieces: once it has them all): runs the hook of setWriteHookForTesting, when one is set.
    static void writeStarting(const QString& path);

    // Where writes in place keep the old contents while they write; empty (the default) keeps
    // them in the system's temporary folder.
    static void setBackupFolder(const QString& folder);
    static QString backupFolder();

    // Makes folder and its missing parents; folder itself gets mode 0700 (also when it was there
    // with a wider mode). Raises IOError when it cannot be made or is not a folder of this user.
    static void makePrivateFolder(const QString& folder);
    // Syncs the folder's entries (a rename or removal in it) to disk; raises IOError on failure.
    static void syncFolder(const QString& folder);
    // The same, never raising: for clean-ups whose failure loses nothing.
    static void syncFolder(const QString& folder, std::nothrow_t) noexcept;
    // Writes all of bytes to fd, going on after interruptions; raises IOError naming path on failure
    // with the system's reason (a full disk says so).
    static void writeAll(int fd, QByteArrayView bytes, const QString& path);

    // Runs hook on the reading thread once the file is open and its size known, before its
    // bytes are read; for tests that need a read to be in progress. Empty removes it.
    static void setReadHookForTesting(std::function<void(const QString& path)> hook);
    // Runs hook on the writing thread of WriteTextAsync before anything is written; for tests
    // that need a save to be in progress. Empty removes it.
    static void setWriteHookForTesting(std::function<void(const QString& path)> hook);
    // Runs hook in a write in place once the file holds half of its new contents (a crash there
    // is the worst moment); for tests. Empty removes it.
    static void setInPlaceWriteHookForTesting(std::function<void(const QString& path)> hook);
};

} // namespace platform
