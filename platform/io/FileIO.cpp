#include "FileIO.h"

#include "Error.h"

#include <QCoreApplication>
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
    std::optional<T> value;
    QString error;
};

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
    if (file.error() != QFileDevice::NoError)
        throw IOError(QStringLiteral("Cannot read '%1': %2").arg(displayName(path), file.errorString()));
    return bytes;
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

void FileIO::writeBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw IOError(QStringLiteral("Cannot save '%1': %2").arg(displayName(path), file.errorString()));
    // QSaveFile keeps small writes in its buffer and commits even when the flush at close fails
    // (a full disk): flushing here is what keeps a truncated file from replacing the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw IOError(QStringLiteral("Cannot save '%1': %2").arg(displayName(path), reason));
    }
    if (!file.commit())
        throw IOError(QStringLiteral("Cannot save '%1': %2").arg(displayName(path), file.errorString()));
}

QCoro::Task<QString> FileIO::ReadTextAsync(std::shared_ptr<StorageFile> file)
{
    if (!file)
        throw ArgumentError(QStringLiteral("No file was given to read"));
    const QString path = file->Path();
    QFuture<Outcome<QString>> work = QtConcurrent::run([path] {
        return capture<QString>([&] { return decodeText(readBytes(path), displayName(path)); });
    });
    auto outcome = co_await work;
    co_return unwrap(std::move(outcome));
}

QCoro::Task<QByteArray> FileIO::ReadBufferAsync(std::shared_ptr<StorageFile> file)
{
    if (!file)
        throw ArgumentError(QStringLiteral("No file was given to read"));
    const QString path = file->Path();
    QFuture<Outcome<QByteArray>> work = QtConcurrent::run([path] { return capture<QByteArray>([&] { return readBytes(path); }); });
    auto outcome = co_await work;
    co_return unwrap(std::move(outcome));
}

QCoro::Task<void> FileIO::WriteTextAsync(std::shared_ptr<StorageFile> file, QString text)
{
    if (!file)
        throw ArgumentError(QStringLiteral("No file was given to save"));
    const QString path = file->Path();
    QFuture<Outcome<bool>> work = QtConcurrent::run([path, bytes = text.toUtf8()] {
        return capture<bool>([&] {
            writeBytes(path, bytes);
            return true;
        });
    });
    auto outcome = co_await work;
    unwrap(std::move(outcome));
}

} // namespace platform
