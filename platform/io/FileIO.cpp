// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/FileIO.h"

#include "platform/errors/Error.h"
#include "platform/io/FileWriteStream.h"
#include "platform/io/InPlaceBackup.h"
#include "platform/encoding/TextCodec.h"
#include "platform/io/MemoryBudget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPromise>
#include <QSaveFile>

#include <QCoroFuture>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

namespace platform {

namespace {

// Worker results cross back to the UI thread as values; the error is raised there.
template <class T>
struct Outcome {
    // Empty exactly when the work failed; unwrap relies on that to choose between returning and
    // raising.
    std::optional<T> value;
    // The failure's message, ready to show. It stays empty when typed holds the failure, so unwrap
    // looks at typed first.
    QString error;
    // The errors callers tell apart by their kind travel as themselves.
    std::exception_ptr typed;
};

// The last part of the path, for messages: "docs/notes.txt" gives "notes.txt".
QString displayName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Runs work and turns whatever it throws into an Outcome, because an exception that left a
// std::thread's function would end the program. The two typed errors are caught ahead of the
// catch-all and keep their type; any other exception is reduced to its message and raised again by
// unwrap as an IOError.
template <class T, class F>
Outcome<T> capture(const QString& path, F&& work)
{
    Outcome<T> outcome;
    try {
        outcome.value = work();
    } catch (const BinaryFileError&) {
        outcome.typed = std::current_exception();
    } catch (const UnencodableTextError&) {
        outcome.typed = std::current_exception();
    } catch (const std::bad_alloc&) {
        outcome.error = QCoreApplication::translate("FileIO", "Cannot open '%1': there is not enough memory for it").arg(displayName(path));
    } catch (...) {
        outcome.error = messageOf(std::current_exception());
    }
    return outcome;
}

// Runs work on a thread of its own rather than the shared pool: a read the system never answers
// (a hung network file system) must not make the end of the program wait for it.
template <class T, class F>
QFuture<T> runDetached(F work)
{
    // Shared, because the promise is used on the new thread after this function has returned. The
    // future is taken and the promise started before that thread exists, so the caller's future
    // already counts as running.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    std::thread([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    }).detach();
    return future;
}

// The writes still running. Unlike a read, a write is waited for at the end of the program: a
// quit during a save must not leave the save half done.
class RunningWrites {
public:
    void begin()
    {
        // The count changes only under the lock, since writes begin and end on different threads
        // while another may be waiting.
        const std::lock_guard lock(mutex_);
        ++count_;
    }
    void end()
    {
        const std::lock_guard lock(mutex_);
        // Only the last write to end wakes the waiters: with two running, the first end leaves 1
        // and wakes nobody. Each begin needs exactly one end, or the count never settles at 0 and
        // waitForAll keeps waiting.
        if (--count_ == 0)
            ended_.notify_all();
    }
    void waitForAll()
    {
        std::unique_lock lock(mutex_);
        // Returns at once when nothing is running. The condition is tested again at each wake-up,
        // so a spurious one does not end the wait, and a write begun in the meantime prolongs it.
        ended_.wait(lock, [this] { return count_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    int count_ = 0;
};

RunningWrites& runningWrites()
{
    // Made on first use; the language guarantees that this happens once even when several threads
    // arrive together.
    static RunningWrites writes;
    return writes;
}

// As runDetached, for a write: counted from before its thread starts until its result is given.
template <class T, class F>
QFuture<T> runWrite(F work)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    // Counted here and not on the new thread: otherwise waitForAll, called before that thread got
    // to run, would see 0 and let the program end with the write still to come.
    runningWrites().begin();
    std::thread([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
        // Comes last, so that a waiter released by it finds the result already given.
        runningWrites().end();
    }).detach();
    return future;
}

// Guards both hooks below: they are set on one thread and read on the worker threads.
QMutex g_hookLock;
std::function<void(const QString&)> g_readHook;
std::function<void(const QString&)> g_writeHook;

void runWriteHook(const QString& path)
{
    // The hook is copied under the lock and called after its release. A hook may block for as long
    // as a test wants a save in progress, and one that set a hook itself would deadlock on this
    // non-recursive mutex if it were still held.
    std::function<void(const QString&)> hook;
    {
        const QMutexLocker locker(&g_hookLock);
        hook = g_writeHook;
    }
    if (hook)
        hook(path);
}

void runReadHook(const QString& path)
{
    // Copied and then called without the lock, for the same reasons as in runWriteHook.
    std::function<void(const QString&)> hook;
    {
        const QMutexLocker locker(&g_hookLock);
        hook = g_readHook;
    }
    if (hook)
        hook(path);
}

// Owns an open file descriptor and closes it on every way out of a scope, exceptions included.
class Descriptor {
public:
    // Takes the result of ::open as it is: a negative value is held without harm, so the caller
    // can test get() afterwards, and the destructor then closes nothing.
    explicit Descriptor(int fd) : fd_(fd) { }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Not copyable: two owners would close the same number twice, and by the second time it may
    // belong to another file opened in between.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The counterpart of capture, run once the worker's result has reached the awaiting coroutine: it
// raises the stored failure there or moves the value out. The typed error is tested first because
// value is empty in that case too.
template <class T>
T unwrap(Outcome<T>&& outcome)
{
    if (outcome.typed)
        std::rethrow_exception(outcome.typed);
    if (!outcome.value)
        throw IOError(outcome.error);
    return std::move(*outcome.value);
}

} // namespace

QByteArray FileIO::readBytes(const QString& path, int memoryPerByte, FileIdentity* identity)
{
    const QString name = displayName(path);
    // Non-blocking, so that opening a named pipe or a device cannot wait for a writer.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // A failed open is reported by the system's reason, taken from errno.
    if (fd.get() < 0)
        throw IOError(QCoreApplication::translate("FileIO", "Cannot open '%1': %2").arg(name, systemErrorText(errno)));
    struct stat info {};
    // Asks the open descriptor, not the path, so the type and size checked belong to the very file
    // that is read below, even if the path is given to another file meanwhile.
    if (::fstat(fd.get(), &info) != 0)
        throw IOError(QCoreApplication::translate("FileIO", "Cannot open '%1': %2").arg(name, systemErrorText(errno)));
    if (!S_ISREG(info.st_mode))
        throw IOError(QCoreApplication::translate("FileIO", "Cannot open '%1': it is %2, not a regular file").arg(name, describeFileType(info.st_mode)));

    const qint64 size = info.st_size;
    const qint64 available = MemoryBudget::available();
    // Divides the memory available instead of multiplying the size, which could overflow. With
    // 1000 bytes available and a memoryPerByte of 4 the limit is 250, so a file of 251 bytes is
    // refused. A memoryPerByte below 1 counts as 1, which also rules out a division by zero.
    if (size > available / std::max(1, memoryPerByte))
        throw IOError(QCoreApplication::translate("FileIO", "Cannot open '%1': it is %2, and holding it takes about %3 of memory, where %4 is available")
                          .arg(name, MemoryBudget::describeSize(size), MemoryBudget::describeSize(size * memoryPerByte),
                               MemoryBudget::describeSize(available)));
    // Keeps the conversion to qsizetype below within range where that type is narrower than
    // qint64: with 32 bits the limit is 1073741823 bytes.
    if (size > qint64(std::numeric_limits<qsizetype>::max() / 2))
        throw IOError(QCoreApplication::translate("FileIO", "Cannot open '%1': at %2 it is too large to read").arg(name, MemoryBudget::describeSize(size)));
    runReadHook(path);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

    QByteArray bytes;
    try {
        // The budget check above is only an estimate, so the allocation can still fail. It is
        // caught here to give a message with the file's size.
        bytes.resize(qsizetype(size));
    } catch (const std::bad_alloc&) {
        throw IOError(QCoreApplication::translate("FileIO", "Cannot open '%1': there is not enough memory to read its %2").arg(name, MemoryBudget::describeSize(size)));
    }
    // The size taken on opening is what is read: a file that keeps growing is not chased.
    qint64 got = 0;
    // A read may return less than asked, so the loop goes on from where the last one stopped. Each
    // asks for at most 16 MiB: a file of 40 MiB takes at least three, of 16, 16 and 8.
    while (got < size) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, size_t(std::min<qint64>(size - got, 16 << 20)));
        // A signal interrupted the call before any byte came; the same piece is asked for again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw IOError(QCoreApplication::translate("FileIO", "Cannot read '%1': %2").arg(name, systemErrorText(errno)));
        // The file ended before its expected size. The loop stops with got below size, which the
        // check further down reports.
        if (n == 0)
            break;
        got += n;
    }
    // One more byte is asked for past the expected end. Getting one means that the file has grown
    // since it was opened.
    char extra = 0;
    ssize_t beyond = 0;
    do
        beyond = ::read(fd.get(), &extra, 1);
    while (beyond < 0 && errno == EINTR);
    struct stat after {};
    // Catches a file that became shorter (got below size), one that grew (a byte beyond), and one
    // whose size changed after the last read (the second fstat). The order matters: fstat runs
    // whenever the first two tests pass, so after is filled in by the time identity uses it.
    if (got != size || beyond > 0 || (::fstat(fd.get(), &after) == 0 && after.st_size != size))
        throw IOError(QCoreApplication::translate("FileIO", "Cannot read '%1': it changed size while it was being read (it was %2 when opened). "
                                     "Open it again once nothing is writing to it.")
                          .arg(name, MemoryBudget::describeSize(size)));
    // Filled in only once the read has succeeded; on an error the caller's identity keeps what it
    // held.
    if (identity) {
        identity->exists = true;
        identity->size = size;
        // Whole seconds and the rest joined in one count of nanoseconds: 5 s and 250 ns give
        // 5000000250. The multiplication is done in 64 bits.
        identity->modifiedNs = qint64(after.st_mtim.tv_sec) * 1000000000 + after.st_mtim.tv_nsec;
        identity->hash = FileIdentity::hashOf(bytes);
    }
    return bytes;
}

void FileIO::setReadHookForTesting(std::function<void(const QString& path)> hook)
{
    const QMutexLocker locker(&g_hookLock);
    g_readHook = std::move(hook);
}

void FileIO::setWriteHookForTesting(std::function<void(const QString& path)> hook)
{
    const QMutexLocker locker(&g_hookLock);
    g_writeHook = std::move(hook);
}

namespace {

[[noreturn]] void throwNotText(const QString& fileName, const TextEncoding& encoding)
{
    throw IOError(QCoreApplication::translate("FileIO", "Cannot open '%1': it is not %2 text (its byte-order mark says it is, but the bytes "
                                 "after it are not valid in that encoding).")
                      .arg(fileName, QLatin1String(encoding.name())));
}

// Raises a type of its own, which capture passes on unchanged, so a caller can tell a binary file
// from other failures.
[[noreturn]] void throwBinary(const QString& fileName)
{
    throw BinaryFileError(QCoreApplication::translate("FileIO", "Cannot open '%1': it contains NUL bytes, so it looks like a binary file, "
                                         "not text (nor UTF-16 or UTF-32 text).")
                              .arg(fileName));
}

// The UTF-16 and UTF-32 checks refuse a NUL like any other bad unit; this tells which it was.
[[noreturn]] void throwNotWideText(const QString& fileName, const TextEncoding& encoding, QByteArrayView body)
{
    // The size of one code unit in bytes: 4 for the UTF-32 encodings, 2 for the UTF-16 ones.
    const qsizetype width = encoding.name().startsWith("UTF-32") ? 4 : 2;
    // Steps by whole units, so zero bytes that belong to two neighbours are not taken for a NUL:
    // 41 00 00 42 in big-endian UTF-16 is U+4100 and U+0042. A partial unit at the end is not
    // looked at.
    for (qsizetype i = 0; i + width <= body.size(); i += width) {
        if (QByteArrayView(body.data() + i, width) == QByteArrayView("\0\0\0\0", width))
            throw IOError(QCoreApplication::translate("FileIO", "Cannot open '%1': it contains NUL characters, so it is not a text file.").arg(fileName));
    }
    throwNotText(fileName, encoding);
}

// Names a character for a message by its code, with the character itself in front when it can be
// seen. The code is padded to four digits: é gives U+00E9 after the quoted letter, while a tab
// gives U+0009 alone.
QString describeCharacter(char32_t c)
{
    const QString hex = QStringLiteral("U+%1").arg(QString::number(uint(c), 16).toUpper(), 4, QLatin1Char('0'));
    const QString shown = QString::fromUcs4(&c, 1);
    const bool printable = QChar::isPrint(c) && !QChar::isSpace(c);
    return printable ? QStringLiteral("\u201C%1\u201D (%2)").arg(shown, hex) : hex;
}

} // namespace

// Turns the detector's verdict into text or an error. Only the Text outcome reaches the return;
// the functions called for the other outcomes never come back, which is why their cases need no
// break.
DecodedText FileIO::decodeFile(const QByteArray& bytes, const QString& fileName)
{
    EncodingDetector::Detection detection = EncodingDetector::detect(bytes);
    switch (detection.outcome) {
    case EncodingDetector::Outcome::Text:
        break;
    case EncodingDetector::Outcome::Binary:
        throwBinary(fileName);
    case EncodingDetector::Outcome::NotMarkedEncoding:
        // UTF-8 has units of one byte, so looking for a zero byte is enough here; the wider
        // encodings need the search by units in throwNotWideText.
        if (detection.decoded.encoding.name() == "UTF-8") {
            if (bytes.contains('\0'))
                throw IOError(QCoreApplication::translate("FileIO", "Cannot open '%1': it contains NUL characters, so it is not a text file.").arg(fileName));
            throwNotText(fileName, detection.decoded.encoding);
        }
        // The mark is left out, so that the search covers only the text after it.
        throwNotWideText(fileName, detection.decoded.encoding, QByteArrayView(bytes).sliced(detection.decoded.encoding.byteOrderMark().size()));
    }
    return std::move(detection.decoded);
}

QString FileIO::decodeText(const QByteArray& bytes, const QString& fileName)
{
    return decodeFile(bytes, fileName).text;
}

DecodedText FileIO::decodeFileAs(const QByteArray& bytes, const QString& fileName, const TextEncoding& encoding, bool acceptNul)
{
    // Asked before any decoding, so that a missing converter gets its own message and is not
    // reported as bad bytes.
    if (!TextCodec(encoding).isAvailable())
        throw IOError(QCoreApplication::translate("FileIO", "Cannot open '%1' as %2: this system cannot convert that encoding").arg(fileName, encoding.displayName()));
    std::optional<DecodedText> decoded = EncodingDetector::decodeAs(bytes, encoding, acceptNul);
    if (!decoded) {
        // UTF-16 and UTF-32 are left out because zero bytes are normal in them: "A" in
        // little-endian UTF-16 is 41 00. With acceptNul a NUL is no reason to refuse, so the
        // general message below applies.
        if (!acceptNul && bytes.contains('\0') && !encoding.name().startsWith("UTF-16") && !encoding.name().startsWith("UTF-32"))
            throwBinary(fileName);
        throw IOError(QCoreApplication::translate("FileIO", "Cannot open '%1' as %2: its bytes are not valid %2 text, and reading them so "
                                     "would change them when saved. The document is left as it was.")
                          .arg(fileName, encoding.displayName()));
    }
    return std::move(*decoded);
}

// Gives the encoded bytes whole or raises, so a caller that encodes before it opens the file
// leaves it untouched when a character does not fit.
QByteArray FileIO::encodeText(const QString& text, const QString& fileName, const TextEncoding& encoding)
{
    TextCodec::Encoded encoded = TextCodec(encoding).encode(text);
    if (encoded.unrepresentable) {
        const TextCodec::Unrepresentable& where = *encoded.unrepresentable;
        // Lines count from 1 by the newlines before the character: in "ab\ncd€" the € is at
        // position 5, the five characters before it hold one newline, and the line is 2.
        const qsizetype line = 1 + text.left(where.position).count(QLatin1Char('\n'));
        throw UnencodableTextError(QStringLiteral("'%1' was not saved: %2 on line %3 cannot be written in %4")
                                       .arg(fileName, describeCharacter(where.character))
                                       .arg(line)
                                       .arg(encoding.displayName()),
                                   where.position, where.character, encoding.displayName());
    }
    return std::move(encoded.bytes);
}

namespace {

// Guards the backup folder and the in-place hook, which are set on one thread and read on the
// threads that write.
QMutex g_backupLock;
QString g_backupFolder;
std::function<void(const QString&)> g_inPlaceHook;

void runInPlaceHook(const QString& path)
{
    std::function<void(const QString&)> hook;
    {
        const QMutexLocker locker(&g_backupLock);
        hook = g_inPlaceHook;
    }
    if (hook)
        hook(path);
}

// Whether the system grants every access named in mode; a path that does not exist counts as no.
bool mayWrite(const QByteArray& path, int mode)
{
    return ::access(path.constData(), mode) == 0;
}

// Writes bytes over the file at path itself: same inode, so its mode, owner, links and extended
// attributes stay what they are. The old contents wait in a synced copy until the new ones are
// whole; a failure writes them back, and when even that fails the copy stays for recovery.
void writeInPlace(const QString& path, const QByteArray& bytes)
{
    const QString name = displayName(path);
    // The old contents are read and handed to the backup before the file is opened for writing, so
    // a failure in either step leaves the file as it was.
    const QByteArray old = FileIO::readBytes(path);
    QString folder = FileIO::backupFolder();
    // The system's temporary folder stands in when no backup folder has been set.
    if (folder.isEmpty())
        folder = QDir::tempPath();
    InPlaceBackup backup(folder, path, old);
    // Opened without O_TRUNC, so opening alone changes nothing, and without O_CREAT, so a file
    // that has vanished is an error and not made anew.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        throw IOError(QCoreApplication::translate("FileIO", "Cannot save '%1': %2").arg(name, systemErrorText(errno)));
    // Used for the new contents and, after a failure, for the old ones; first is true only for the
    // new, so the hook does not run during the restore.
    auto writeWhole = [&](const QByteArray& contents, bool first) {
        // The descriptor is shared by both passes, and truncating does not move its offset.
        // Without the seek, the restore would start where the failed pass stopped and leave a gap
        // of zeros at the front.
        if (::ftruncate(fd.get(), 0) != 0 || ::lseek(fd.get(), 0, SEEK_SET) != 0)
            throw IOError(QCoreApplication::translate("FileIO", "Cannot save '%1': %2").arg(name, systemErrorText(errno)));
        // Split only to give the hook its place between the halves: 7 bytes go out as 3 and then
        // 4.
        const qsizetype half = contents.size() / 2;
        FileIO::writeAll(fd.get(), QByteArrayView(contents).first(half), path);
        if (first)
            runInPlaceHook(path);
        FileIO::writeAll(fd.get(), QByteArrayView(contents).sliced(half), path);
        // Waits until the contents are on disk; until then the backup may be the only whole copy.
        if (::fsync(fd.get()) != 0)
            throw IOError(QCoreApplication::translate("FileIO", "Cannot save '%1': %2").arg(name, systemErrorText(errno)));
    };
    try {
        writeWhole(bytes, true);
    } catch (const IOError& error) {
        try {
            // When this succeeds the file holds its old contents again, and the first error is
            // raised further by the throw below.
            writeWhole(old, false);
        } catch (...) {
            // The restore failed as well, so the copy must outlive this function; the message
            // tells the user where to find it.
            backup.keep();
            throw IOError(QCoreApplication::translate("FileIO", "%1. The file may be incomplete; its old contents are kept in '%2'")
                              .arg(error.Message(), backup.path()));
        }
        throw;
    }
}

} // namespace

void FileIO::setInPlaceWriteHookForTesting(std::function<void(const QString& path)> hook)
{
    const QMutexLocker locker(&g_backupLock);
    g_inPlaceHook = std::move(hook);
}

// Takes effect from the next write in place; one already running has taken its folder at the
// start.
void FileIO::setBackupFolder(const QString& folder)
{
    const QMutexLocker locker(&g_backupLock);
    g_backupFolder = folder;
}

QString FileIO::backupFolder()
{
    const QMutexLocker locker(&g_backupLock);
    return g_backupFolder;
}

void FileIO::makePrivateFolder(const QString& folder)
{
    // Succeeds as well when the folder is already there, so the checks that follow matter for an
    // existing one.
    if (!QDir().mkpath(folder))
        throw IOError(QCoreApplication::translate("FileIO", "Cannot make the folder '%1'").arg(folder));
    const QByteArray native = QFile::encodeName(folder);
    struct stat info {};
    // lstat does not follow a symbolic link, so a link in the folder's place fails the S_ISDIR
    // test below even when it points to a folder.
    if (::lstat(native.constData(), &info) != 0)
        throw IOError(QCoreApplication::translate("FileIO", "Cannot use the folder '%1': %2").arg(folder, systemErrorText(errno)));
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        throw IOError(QCoreApplication::translate("FileIO", "Cannot use the folder '%1': it is not a folder of this user's own").arg(folder));
    // Compares the special bits too: 0755 and 01700 are both set to 0700, and chmod is not called
    // when the mode is already right.
    if ((info.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        throw IOError(QCoreApplication::translate("FileIO", "Cannot make the folder '%1' private: %2").arg(folder, systemErrorText(errno)));
}

void FileIO::syncFolder(const QString& folder)
{
    const Descriptor fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // When the open fails, fsync is not called, so errno tells the reason of whichever call
    // failed.
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        // Some file systems cannot sync a folder at all; that is no failure of the write.
        if (errno == EINVAL || errno == ENOTSUP)
            return;
        throw IOError(QCoreApplication::translate("FileIO", "Cannot sync the folder '%1': %2").arg(folder, systemErrorText(errno)));
    }
}

void FileIO::syncFolder(const QString& folder, std::nothrow_t) noexcept
{
    // Held as a plain number and closed by hand; a failed open ends the attempt, and the result of
    // the sync is ignored.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void FileIO::writeAll(int fd, QByteArrayView bytes, const QString& path)
{
    // A write may take only part of what it is given, so done tracks how far it got and the next
    // call goes on from there. Empty bytes make no call at all.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(std::min<qsizetype>(bytes.size() - done, 16 << 20)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes is how some systems say the disk is full.
            const int cause = n < 0 ? errno : ENOSPC;
            throw IOError(QCoreApplication::translate("FileIO", "Cannot save '%1': %2").arg(displayName(path), systemErrorText(cause)));
        }
        done += n;
    }
}

bool FileIO::writesInPlace(const QString& path)
{
    const QFileInfo info(path);
    // A link that points to nothing does not exist in this sense either, so it is not written in
    // place.
    if (!info.exists())
        return false;
    // Links are followed first, because the folder that matters is the one holding the real file,
    // not the one holding the link.
    const QString target = info.canonicalFilePath();
    // Making or renaming an entry in a folder needs both write and search permission on it, so
    // lacking either one means writing in place, provided that the file itself may be written.
    return QFileInfo(target).isFile() && !mayWrite(QFile::encodeName(QFileInfo(target).absolutePath()), W_OK | X_OK)
        && mayWrite(QFile::encodeName(target), W_OK);
}

FileIdentity FileIO::writeBytes(const QString& path, const QByteArray& bytes)
{
    if (writesInPlace(path)) {
        // The resolved path is used for the write and for the identity, so both speak of the same
        // file.
        const QString target = QFileInfo(path).canonicalFilePath();
        writeInPlace(target, bytes);
        // The hash comes from the bytes just written, without reading them back; size and time
        // come from the file.
        return FileIdentity::of(target, bytes);
    }
    FileWriteStream stream(path);
    stream.write(bytes);
    return stream.commit();
}

void FileIO::writeStarting(const QString& path)
{
    runWriteHook(path);
}

void FileIO::writeBegun()
{
    // Must be matched by one writeEnded, on failure too, or waitForWrites does not return.
    runningWrites().begin();
}

void FileIO::writeEnded()
{
    runningWrites().end();
}

void FileIO::waitForWrites()
{
    runningWrites().waitForAll();
}

QCoro::Task<QString> FileIO::ReadTextAsync(std::shared_ptr<StorageFile> file)
{
    if (!file)
        throw ArgumentError(QStringLiteral("No file was given to read"));
    // Taken before the thread starts, so the worker has its own copy of the path and never touches
    // the StorageFile.
    const QString path = file->Path();
    QFuture<Outcome<QString>> work = runDetached<Outcome<QString>>([path] {
        // The factor passed here makes the size check allow for the memory the editor needs, not
        // only for the raw bytes.
        return capture<QString>(path, [&] { return decodeText(readBytes(path, MemoryBudget::editorBytesPerFileByte), displayName(path)); });
    });
    // The coroutine is suspended here while the worker runs; unwrap then raises a failure in the
    // coroutine, not on the worker.
    auto outcome = co_await work;
    co_return unwrap(std::move(outcome));
}

QCoro::Task<DecodedText> FileIO::ReadDecodedTextAsync(std::shared_ptr<StorageFile> file, std::shared_ptr<FileIdentity> identity)
{
    if (!file)
        throw ArgumentError(QStringLiteral("No file was given to read"));
    const QString path = file->Path();
    // The worker shares ownership of identity, so the object it fills in is still there if the
    // awaiting coroutine is gone by then. Its contents should be read only after the task has
    // ended.
    QFuture<Outcome<DecodedText>> work = runDetached<Outcome<DecodedText>>([path, identity] {
        return capture<DecodedText>(path, [&] {
            return decodeFile(readBytes(path, MemoryBudget::editorBytesPerFileByte, identity.get()), displayName(path));
        });
    });
    auto outcome = co_await work;
    co_return unwrap(std::move(outcome));
}

QCoro::Task<DecodedText> FileIO::ReadTextAsAsync(std::shared_ptr<StorageFile> file, TextEncoding encoding, bool acceptNul,
                                                 std::shared_ptr<FileIdentity> identity)
{
    if (!file)
        throw ArgumentError(QStringLiteral("No file was given to read"));
    const QString path = file->Path();
    // Everything the worker needs is captured by value, since a detached thread may outlast this
    // coroutine's frame.
    QFuture<Outcome<DecodedText>> work = runDetached<Outcome<DecodedText>>([path, encoding, acceptNul, identity] {
        return capture<DecodedText>(path, [&] {
            return decodeFileAs(readBytes(path, MemoryBudget::editorBytesPerFileByte, identity.get()), displayName(path), encoding, acceptNul);
        });
    });
    auto outcome = co_await work;
    co_return unwrap(std::move(outcome));
}

QCoro::Task<QByteArray> FileIO::ReadBufferAsync(std::shared_ptr<StorageFile> file)
{
    if (!file)
        throw ArgumentError(QStringLiteral("No file was given to read"));
    const QString path = file->Path();
    // Uses the default of one byte of memory per byte of file: nothing is decoded, so a file too
    // large for the editor may still be read here.
    QFuture<Outcome<QByteArray>> work = runDetached<Outcome<QByteArray>>([path] { return capture<QByteArray>(path, [&] { return readBytes(path); }); });
    auto outcome = co_await work;
    co_return unwrap(std::move(outcome));
}

QCoro::Task<FileIdentity> FileIO::WriteTextAsync(std::shared_ptr<StorageFile> file, QString text)
{
    if (!file)
        throw ArgumentError(QStringLiteral("No file was given to save"));
    const QString path = file->Path();
    // The text becomes UTF-8 on the calling thread, as the lambda is made; the worker gets
    // finished bytes.
    QFuture<Outcome<FileIdentity>> work = runWrite<Outcome<FileIdentity>>([path, bytes = text.toUtf8()] {
        return capture<FileIdentity>(path, [&] {
            // Runs inside capture, so an exception from the hook comes back as a failed save.
            runWriteHook(path);
            return writeBytes(path, bytes);
        });
    });
    auto outcome = co_await work;
    co_return unwrap(std::move(outcome));
}

QCoro::Task<FileIdentity> FileIO::WriteTextAsync(std::shared_ptr<StorageFile> file, QString text, TextEncoding encoding)
{
    if (!file)
        throw ArgumentError(QStringLiteral("No file was given to save"));
    const QString path = file->Path();
    // The text is encoded on the worker as well: a large text in UTF-16 or Big5 takes a while.
    // A running write, like the UTF-8 one, so that a quit waits for it to finish.
    QFuture<Outcome<FileIdentity>> work = runWrite<Outcome<FileIdentity>>([path, text = std::move(text), encoding] {
        return capture<FileIdentity>(path, [&] {
            runWriteHook(path);
            // Encoding is complete before writeBytes is entered, so a character that does not fit
            // stops the save with the file untouched; capture keeps that error's type for the
            // caller.
            return writeBytes(path, encodeText(text, displayName(path), encoding));
        });
    });
    auto outcome = co_await work;
    co_return unwrap(std::move(outcome));
}

} // namespace platform
