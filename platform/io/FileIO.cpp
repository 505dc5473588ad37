// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/FileIO.h"

#include "platform/errors/Error.h"
#include "platform/io/InPlaceBackup.h"
#include "platform/io/MemoryBudget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPromise>
#include <QSaveFile>
#include <QStringDecoder>

#include <QCoroFuture>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <thread>

namespace platform {

namespace {

// Worker results cross back to the UI thread as values; the error is raised there.
template <class T>
struct Outcome {
    std::optional<T> value;
    QString error;
};

QString displayName(const QString& path)
{
    return QFileInfo(path).fileName();
}

template <class T, class F>
Outcome<T> capture(const QString& path, F&& work)
{
    Outcome<T> outcome;
    try {
        outcome.value = work();
    } catch (const std::bad_alloc&) {
        outcome.error = QStringLiteral("Cannot open '%1': there is not enough memory for it").arg(displayName(path));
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
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    std::thread([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    }).detach();
    return future;
}

QMutex g_hookLock;
std::function<void(const QString&)> g_readHook;

void runReadHook(const QString& path)
{
    std::function<void(const QString&)> hook;
    {
        const QMutexLocker locker(&g_hookLock);
        hook = g_readHook;
    }
    if (hook)
        hook(path);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) { }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Qt's own text when it has one; the system's words for errno when Qt has none ("Unknown
// error" is what QSaveFile says of a full disk).
QString reasonOf(const QFileDevice& file, int cause)
{
    const QString qtText = file.errorString();
    if (!qtText.isEmpty() && !qtText.startsWith(QLatin1String("Unknown error")))
        return qtText;
    if (cause != 0)
        return systemErrorText(cause);
    return QStringLiteral("the system gave no reason");
}

template <class T>
T unwrap(Outcome<T>&& outcome)
{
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
    if (fd.get() < 0)
        throw IOError(QStringLiteral("Cannot open '%1': %2").arg(name, systemErrorText(errno)));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw IOError(QStringLiteral("Cannot open '%1': %2").arg(name, systemErrorText(errno)));
    if (!S_ISREG(info.st_mode))
        throw IOError(QStringLiteral("Cannot open '%1': it is %2, not a regular file").arg(name, describeFileType(info.st_mode)));

    const qint64 size = info.st_size;
    const qint64 available = MemoryBudget::available();
    if (size > available / std::max(1, memoryPerByte))
        throw IOError(QStringLiteral("Cannot open '%1': it is %2, and holding it takes about %3 of memory, where %4 is available")
                          .arg(name, MemoryBudget::describeSize(size), MemoryBudget::describeSize(size * memoryPerByte),
                               MemoryBudget::describeSize(available)));
    if (size > qint64(std::numeric_limits<qsizetype>::max() / 2))
        throw IOError(QStringLiteral("Cannot open '%1': at %2 it is too large to read").arg(name, MemoryBudget::describeSize(size)));
    runReadHook(path);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

    QByteArray bytes;
    try {
        bytes.resize(qsizetype(size));
    } catch (const std::bad_alloc&) {
        throw IOError(QStringLiteral("Cannot open '%1': there is not enough memory to read its %2").arg(name, MemoryBudget::describeSize(size)));
    }
    // The size taken on opening is what is read: a file that keeps growing is not chased.
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, size_t(std::min<qint64>(size - got, 16 << 20)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw IOError(QStringLiteral("Cannot read '%1': %2").arg(name, systemErrorText(errno)));
        if (n == 0)
            break;
        got += n;
    }
    char extra = 0;
    ssize_t beyond = 0;
    do
        beyond = ::read(fd.get(), &extra, 1);
    while (beyond < 0 && errno == EINTR);
    struct stat after {};
    if (got != size || beyond > 0 || (::fstat(fd.get(), &after) == 0 && after.st_size != size))
        throw IOError(QStringLiteral("Cannot read '%1': it changed size while it was being read (it was %2 when opened). "
                                     "Open it again once nothing is writing to it.")
                          .arg(name, MemoryBudget::describeSize(size)));
    if (identity) {
        identity->exists = true;
        identity->size = size;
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

namespace {

[[noreturn]] void throwNotText(const QString& fileName, QStringConverter::Encoding encoding)
{
    throw IOError(QStringLiteral("Cannot open '%1': it is not %2 text (it may use another encoding, such as "
                                 "Latin-1, or not be text at all). %3 reads UTF-8 files, and UTF-16 or UTF-32 "
                                 "files that start with a byte-order mark.")
                      .arg(fileName, QLatin1String(QStringConverter::nameForEncoding(encoding)),
                           QCoreApplication::applicationName()));
}

[[noreturn]] void throwNul(const QString& fileName)
{
    throw IOError(QStringLiteral("Cannot open '%1': it contains NUL characters, so it is not a text file (or it is "
                                 "UTF-16 text without a byte-order mark).")
                      .arg(fileName));
}

// The UTF-16 and UTF-32 checks refuse a NUL like any other bad unit; this tells which it was.
[[noreturn]] void throwNotWideText(const QString& fileName, QStringConverter::Encoding encoding, QByteArrayView body)
{
    const qsizetype width = encoding == QStringConverter::Utf32LE || encoding == QStringConverter::Utf32BE ? 4 : 2;
    for (qsizetype i = 0; i + width <= body.size(); i += width) {
        if (QByteArrayView(body.data() + i, width) == QByteArrayView("\0\0\0\0", width))
            throwNul(fileName);
    }
    throwNotText(fileName, encoding);
}

inline char32_t unitAt(const uchar* p, int width, bool bigEndian)
{
    char32_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= char32_t(p[bigEndian ? i : width - 1 - i]) << (8 * (width - 1 - i));
    return value;
}

// Qt's UTF-16 and UTF-32 decoders pass lone surrogates, code points above U+10FFFF and a cut-off
// last unit through without reporting an error, so these two encodings are checked here.
std::optional<QString> decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    const auto* in = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype count = bytes.size() / 2;
    QString text(count, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    bool wantLow = false;
    for (qsizetype i = 0; i < count; ++i) {
        const auto unit = char16_t(unitAt(in + 2 * i, 2, bigEndian));
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (wantLow != low || unit == 0)
            return std::nullopt;
        wantLow = high;
        out[i] = unit;
    }
    if (wantLow)
        return std::nullopt;
    return text;
}

std::optional<QString> decodeUtf32(QByteArrayView bytes, bool bigEndian)
{
    if (bytes.size() % 4 != 0)
        return std::nullopt;
    const auto* in = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype count = bytes.size() / 4;
    QString text(2 * count, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    qsizetype length = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const char32_t code = unitAt(in + 4 * i, 4, bigEndian);
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        if (code >= 0x10000) {
            out[length++] = QChar::highSurrogate(code);
            out[length++] = QChar::lowSurrogate(code);
        } else {
            out[length++] = char16_t(code);
        }
    }
    text.truncate(length);
    return text;
}

} // namespace

QString FileIO::decodeText(const QByteArray& bytes, const QString& fileName)
{
    struct Mark {
        const char* bytes;
        qsizetype size;
        QStringConverter::Encoding encoding;
    };
    // UTF-32 LE first: its mark begins with the UTF-16 LE mark.
    static const Mark marks[] = {
        { "\xFF\xFE\x00\x00", 4, QStringConverter::Utf32LE },
        { "\x00\x00\xFE\xFF", 4, QStringConverter::Utf32BE },
        { "\xEF\xBB\xBF", 3, QStringConverter::Utf8 },
        { "\xFF\xFE", 2, QStringConverter::Utf16LE },
        { "\xFE\xFF", 2, QStringConverter::Utf16BE },
    };
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    qsizetype skip = 0;
    for (const Mark& mark : marks) {
        if (bytes.startsWith(QByteArrayView(mark.bytes, mark.size))) {
            encoding = mark.encoding;
            skip = mark.size;
            break;
        }
    }
    const QByteArrayView body = QByteArrayView(bytes).sliced(skip);
    std::optional<QString> text;
    switch (encoding) {
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE:
        text = decodeUtf16(body, encoding == QStringConverter::Utf16BE);
        if (!text)
            throwNotWideText(fileName, encoding, body);
        break;
    case QStringConverter::Utf32LE:
    case QStringConverter::Utf32BE:
        text = decodeUtf32(body, encoding == QStringConverter::Utf32BE);
        if (!text)
            throwNotWideText(fileName, encoding, body);
        break;
    default: {
        // A zero byte is never part of a longer UTF-8 sequence, so the bytes show a NUL character
        // more cheaply than the decoded text would.
        if (body.contains('\0'))
            throwNul(fileName);
        // The mark has been taken off already; a second one is the text's own U+FEFF and stays.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        text = decoder.decode(body);
        if (decoder.hasError())
            throwNotText(fileName, encoding);
        break;
    }
    }
    return std::move(*text);
}

namespace {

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
    const QByteArray old = FileIO::readBytes(path);
    QString folder = FileIO::backupFolder();
    if (folder.isEmpty())
        folder = QDir::tempPath();
    InPlaceBackup backup(folder, path, old);
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        throw IOError(QStringLiteral("Cannot save '%1': %2").arg(name, systemErrorText(errno)));
    auto writeWhole = [&](const QByteArray& contents, bool first) {
        if (::ftruncate(fd.get(), 0) != 0 || ::lseek(fd.get(), 0, SEEK_SET) != 0)
            throw IOError(QStringLiteral("Cannot save '%1': %2").arg(name, systemErrorText(errno)));
        const qsizetype half = contents.size() / 2;
        FileIO::writeAll(fd.get(), QByteArrayView(contents).first(half), path);
        if (first)
            runInPlaceHook(path);
        FileIO::writeAll(fd.get(), QByteArrayView(contents).sliced(half), path);
        if (::fsync(fd.get()) != 0)
            throw IOError(QStringLiteral("Cannot save '%1': %2").arg(name, systemErrorText(errno)));
    };
    try {
        writeWhole(bytes, true);
    } catch (const IOError& error) {
        try {
            writeWhole(old, false);
        } catch (...) {
            backup.keep();
            throw IOError(QStringLiteral("%1. The file may be incomplete; its old contents are kept in '%2'")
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
    if (!QDir().mkpath(folder))
        throw IOError(QStringLiteral("Cannot make the folder '%1'").arg(folder));
    const QByteArray native = QFile::encodeName(folder);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        throw IOError(QStringLiteral("Cannot use the folder '%1': %2").arg(folder, systemErrorText(errno)));
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        throw IOError(QStringLiteral("Cannot use the folder '%1': it is not a folder of this user's own").arg(folder));
    if ((info.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        throw IOError(QStringLiteral("Cannot make the folder '%1' private: %2").arg(folder, systemErrorText(errno)));
}

void FileIO::syncFolder(const QString& folder)
{
    const Descriptor fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        // Some file systems cannot sync a folder at all; that is no failure of the write.
        if (errno == EINVAL || errno == ENOTSUP)
            return;
        throw IOError(QStringLiteral("Cannot sync the folder '%1': %2").arg(folder, systemErrorText(errno)));
    }
}

void FileIO::syncFolder(const QString& folder, std::nothrow_t) noexcept
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void FileIO::writeAll(int fd, QByteArrayView bytes, const QString& path)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(std::min<qsizetype>(bytes.size() - done, 16 << 20)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes is how some systems say the disk is full.
            const int cause = n < 0 ? errno : ENOSPC;
            throw IOError(QStringLiteral("Cannot save '%1': %2").arg(displayName(path), systemErrorText(cause)));
        }
        done += n;
    }
}

FileIdentity FileIO::writeBytes(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    // The folder that receives the new file is the one of the file a link points to.
    const QString target = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QString folder = QFileInfo(target).absolutePath();
    const QByteArray nativeFolder = QFile::encodeName(folder);
    if (info.exists() && QFileInfo(target).isFile() && !mayWrite(nativeFolder, W_OK | X_OK) && mayWrite(QFile::encodeName(target), W_OK)) {
        writeInPlace(target, bytes);
        return FileIdentity::of(target, bytes);
    }

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw IOError(QStringLiteral("Cannot save '%1': %2").arg(displayName(path), reasonOf(file, errno)));
    // QSaveFile keeps small writes in its buffer and commits even when the flush at close fails
    // (a full disk): flushing here is what keeps a truncated file from replacing the old one.
    // errno is taken at once: QSaveFile itself calls a full disk an unknown error.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = reasonOf(file, errno);
        file.cancelWriting();
        throw IOError(QStringLiteral("Cannot save '%1': %2").arg(displayName(path), reason));
    }
    errno = 0;
    if (!file.commit())
        throw IOError(QStringLiteral("Cannot save '%1': %2").arg(displayName(path), reasonOf(file, errno)));
    // QSaveFile syncs the new file but not the rename: without this a power cut can bring the old
    // contents back.
    syncFolder(folder);
    return FileIdentity::of(target, bytes);
}

QCoro::Task<QString> FileIO::ReadTextAsync(std::shared_ptr<StorageFile> file)
{
    return ReadTextAsync(std::move(file), nullptr);
}

QCoro::Task<QString> FileIO::ReadTextAsync(std::shared_ptr<StorageFile> file, std::shared_ptr<FileIdentity> identity)
{
    if (!file)
        throw ArgumentError(QStringLiteral("No file was given to read"));
    const QString path = file->Path();
    QFuture<Outcome<QString>> work = runDetached<Outcome<QString>>([path, identity] {
        return capture<QString>(path, [&] {
            return decodeText(readBytes(path, MemoryBudget::editorBytesPerFileByte, identity.get()), displayName(path));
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
    QFuture<Outcome<QByteArray>> work = runDetached<Outcome<QByteArray>>([path] { return capture<QByteArray>(path, [&] { return readBytes(path); }); });
    auto outcome = co_await work;
    co_return unwrap(std::move(outcome));
}

QCoro::Task<FileIdentity> FileIO::WriteTextAsync(std::shared_ptr<StorageFile> file, QString text)
{
    if (!file)
        throw ArgumentError(QStringLiteral("No file was given to save"));
    const QString path = file->Path();
    QFuture<Outcome<FileIdentity>> work = runDetached<Outcome<FileIdentity>>([path, bytes = text.toUtf8()] {
        return capture<FileIdentity>(path, [&] { return writeBytes(path, bytes); });
    });
    auto outcome = co_await work;
    co_return unwrap(std::move(outcome));
}

} // namespace platform
