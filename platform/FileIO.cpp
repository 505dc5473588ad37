/*
 * Reads and writes whole files for coroutines without blocking the calling thread. Each async
 * method takes the path from the StorageFile first, then runs the blocking helpers on Qt's thread
 * pool inside capture, and unwrap returns the value or throws IOError once the coroutine resumes.
 * Reading text also decodes it on the worker, while writing encodes to UTF-8 before the worker
 * starts.
 */
#include "FileIO.h"

#include "Error.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <exception>
#include <optional>

namespace platform {

namespace {

// Worker results cross back to the UI thread as values; the error is raised there.
template <class T>
struct Outcome {
    // Empty means the work failed; unwrap tests this and not the error text, which could be blank.
    std::optional<T> value;
    QString error;
};

// T has to be named by the caller, since only F can be deduced. Catching everything keeps
// exceptions from leaving the worker.
template <class T, class F>
Outcome<T> capture(F&& work)
{
    Outcome<T> outcome;
    try {
        outcome.value = work();
    } catch (...) {
        outcome.error = messageOf(std::current_exception());
    }
    return outcome;
}

template <class T>
T unwrap(Outcome<T>&& outcome)
{
    if (!outcome.value)
        throw IOError(outcome.error);
    return std::move(*outcome.value);
}

QString displayName(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

QByteArray FileIO::readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IOError(QStringLiteral("Cannot open '%1': %2").arg(displayName(path), file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so without this check a broken read would
    // pass for a shorter file.
    if (file.error() != QFileDevice::NoError)
        throw IOError(QStringLiteral("Cannot read '%1': %2").arg(displayName(path), file.errorString()));
    return bytes;
}

QString FileIO::decodeText(const QByteArray& bytes, const QString& fileName)
{
    struct Mark {
        const char* bytes;
        // Given explicitly because two of the marks contain zero bytes, which would end a C string
        // early.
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
    // Used when no mark matches, an empty file included.
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    qsizetype skip = 0;
    for (const Mark& mark : marks) {
        // For FF FE 41 00 the four-byte mark fails on 41, the UTF-16 LE one matches, and skipping
        // 2 bytes leaves "A".
        if (bytes.startsWith(QByteArrayView(mark.bytes, mark.size))) {
            encoding = mark.encoding;
            skip = mark.size;
            break;
        }
    }
    // Stateless makes a sequence cut off at the end of the data an error instead of input awaiting
    // more.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // Decoding happens on conversion to QString, so hasError is meaningful only afterwards.
    QString text = decoder.decode(QByteArrayView(bytes).sliced(skip));
    if (decoder.hasError()) {
        throw IOError(QStringLiteral("Cannot open '%1': it is not %2 text. Orvel reads UTF-8 files, and UTF-16 "
                                     "or UTF-32 files that start with a byte-order mark.")
                          .arg(fileName, QLatin1String(QStringConverter::nameForEncoding(encoding))));
    }
    // NUL is valid in UTF-8: unmarked UTF-16 such as 41 00 decodes without error and is caught
    // only here.
    if (text.contains(QChar(0)))
        throw IOError(QStringLiteral("Cannot open '%1': it contains NUL characters, so it is not a text file.").arg(fileName));
    return text;
}

void FileIO::writeBytes(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves the old contents.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw IOError(QStringLiteral("Cannot save '%1': %2").arg(displayName(path), file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        // Read before cancelling, so that the message describes the failed write.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw IOError(QStringLiteral("Cannot save '%1': %2").arg(displayName(path), reason));
    }
    if (!file.commit())
        throw IOError(QStringLiteral("Cannot save '%1': %2").arg(displayName(path), file.errorString()));
}

QCoro::Task<QString> FileIO::ReadTextAsync(std::shared_ptr<StorageFile> file)
{
    const QString path = file->Path();
    auto outcome = co_await QtConcurrent::run([path] {
        return capture<QString>([&] { return decodeText(readBytes(path), displayName(path)); });
    });
    co_return unwrap(std::move(outcome));
}

QCoro::Task<QByteArray> FileIO::ReadBufferAsync(std::shared_ptr<StorageFile> file)
{
    const QString path = file->Path();
    auto outcome = co_await QtConcurrent::run([path] { return capture<QByteArray>([&] { return readBytes(path); }); });
    co_return unwrap(std::move(outcome));
}

QCoro::Task<void> FileIO::WriteTextAsync(std::shared_ptr<StorageFile> file, QString text)
{
    const QString path = file->Path();
    // No byte-order mark is written, so text read from a UTF-16 file is saved as plain UTF-8.
    auto outcome = co_await QtConcurrent::run([path, bytes = text.toUtf8()] {
        return capture<bool>([&] {
            writeBytes(path, bytes);
            // Only marks success, as Outcome needs a value.
            return true;
        });
    });
    unwrap(std::move(outcome));
}

} // namespace platform
