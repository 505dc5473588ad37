// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/encoding/TextCodec.h"

#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstring>

namespace platform {

// A single-byte encoding as two tables, built once from Qt's converter: byte to character, and
// character to byte. A byte that does not decode alone, or whose character is not written back
// as that byte, is not valid.
struct TextCodec::SingleByteTable {
    std::array<char16_t, 256> toUnicode {};
    std::array<bool, 256> valid {};
    // 0xFFFF: the encoding has no byte for the character.
    std::array<quint16, 65536> fromUnicode {};
};

namespace {

using Table = TextCodec::SingleByteTable;

inline char32_t unitAt(const uchar* p, int width, bool bigEndian)
{
    char32_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= char32_t(p[bigEndian ? i : width - 1 - i]) << (8 * (width - 1 - i));
    return value;
}

// Qt's UTF-16 and UTF-32 decoders pass lone surrogates, code points above U+10FFFF and a cut-off
// last unit through without reporting an error, so these two encodings are checked here.
std::optional<QString> decodeUtf16(QByteArrayView bytes, bool bigEndian, bool acceptNul)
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
        if (wantLow != low || (unit == 0 && !acceptNul))
            return std::nullopt;
        wantLow = high;
        out[i] = unit;
    }
    if (wantLow)
        return std::nullopt;
    return text;
}

std::optional<QString> decodeUtf32(QByteArrayView bytes, bool bigEndian, bool acceptNul)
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
        if ((code == 0 && !acceptNul) || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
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

std::optional<char16_t> decodeAlone(const QByteArray& name, QByteArrayView bytes)
{
    QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.size() != 1 || text.at(0).isSurrogate())
        return std::nullopt;
    return text.at(0).unicode();
}

// The tables of a single-byte encoding; null for an encoding where some byte begins a longer
// sequence (Shift_JIS, GB18030, ...) or that is not ASCII at its heart.
std::shared_ptr<const Table> buildTable(const QByteArray& name)
{
    auto table = std::make_shared<Table>();
    table->fromUnicode.fill(0xFFFF);
    static const char trails[] = { '\x40', '\x80', '\xA1', '\xFE' };
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const std::optional<char16_t> c = decodeAlone(name, QByteArrayView(&byte, 1));
        if (!c) {
            // A byte that decodes with the one after it leads a longer sequence.
            for (char trail : trails) {
                const char pair[] = { byte, trail };
                QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
                const QString text = decoder.decode(QByteArrayView(pair, 2));
                if (!decoder.hasError() && text.size() == 1)
                    return nullptr;
            }
            continue;
        }
        QStringEncoder encoder(name.constData(), QStringConverter::Flag::Stateless);
        const QByteArray back = encoder.encode(QStringView(&*c, 1));
        if (encoder.hasError() || back.size() != 1 || uchar(back.at(0)) != b)
            continue;
        table->toUnicode[std::size_t(b)] = *c;
        table->valid[std::size_t(b)] = true;
        table->fromUnicode[*c] = quint16(b);
    }
    for (int b = 0; b < 0x80; ++b) {
        if (!table->valid[std::size_t(b)] || table->toUnicode[std::size_t(b)] != char16_t(b))
            return nullptr;
    }
    return table;
}

std::shared_ptr<const Table> tableFor(const QByteArray& name)
{
    static QMutex lock;
    static QHash<QByteArray, std::shared_ptr<const Table>> tables;
    const QMutexLocker locker(&lock);
    const auto found = tables.constFind(name);
    if (found != tables.constEnd())
        return *found;
    std::shared_ptr<const Table> table = buildTable(name);
    tables.insert(name, table);
    return table;
}

// The mark, then text in the Unicode encoding, written once into a buffer of the right size.
QByteArray encodeUnicode(QStringView text, QStringConverter::Encoding encoding, const QByteArray& mark)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    QByteArray bytes(mark.size() + encoder.requiredSpace(text.size()), Qt::Uninitialized);
    std::memcpy(bytes.data(), mark.constData(), size_t(mark.size()));
    char* end = encoder.appendToBuffer(bytes.data() + mark.size(), text);
    bytes.truncate(end - bytes.constData());
    return bytes;
}

} // namespace

TextCodec::TextCodec(TextEncoding encoding)
    : encoding_(std::move(encoding))
{
    const QByteArray& name = encoding_.name();
    if (name == "UTF-8") {
        kind_ = Kind::Utf8;
    } else if (name == "UTF-16LE" || name == "UTF-16BE") {
        kind_ = Kind::Utf16;
        bigEndian_ = name.endsWith("BE");
    } else if (name == "UTF-32LE" || name == "UTF-32BE") {
        kind_ = Kind::Utf32;
        bigEndian_ = name.endsWith("BE");
    } else if (QStringDecoder(name.constData()).isValid()) {
        table_ = tableFor(name);
        kind_ = table_ ? Kind::SingleByte : Kind::Other;
    }
}

bool TextCodec::isAvailable() const
{
    return kind_ != Kind::Unavailable;
}

std::optional<QString> TextCodec::decode(QByteArrayView body, bool acceptNul, std::array<bool, 256>* present) const
{
    switch (kind_) {
    case Kind::Utf8: {
        // A zero byte is never part of a longer UTF-8 sequence.
        if (!acceptNul && body.contains('\0'))
            return std::nullopt;
        // Any mark has been taken off already; a second one is the text's own U+FEFF and stays.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder.decode(body);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }
    case Kind::Utf16:
        return decodeUtf16(body, bigEndian_, acceptNul);
    case Kind::Utf32:
        return decodeUtf32(body, bigEndian_, acceptNul);
    case Kind::SingleByte: {
        if (!acceptNul && body.contains('\0'))
            return std::nullopt;
        const Table& table = *table_;
        const auto* in = reinterpret_cast<const uchar*>(body.data());
        const qsizetype size = body.size();
        QString text(size, Qt::Uninitialized);
        auto* out = reinterpret_cast<char16_t*>(text.data());
        bool allValid = true;
        qsizetype i = 0;
        // Text is mostly ASCII, which every table maps to itself: sixteen bytes at a time are
        // widened without a look-up (the compiler vectorises the plain loop).
        for (; i + 16 <= size; i += 16) {
            quint64 words[2];
            std::memcpy(words, in + i, 16);
            if (((words[0] | words[1]) & 0x8080808080808080ULL) == 0) {
                for (int k = 0; k < 16; ++k)
                    out[i + k] = in[i + k];
                continue;
            }
            for (int k = 0; k < 16; ++k) {
                const uchar b = in[i + k];
                allValid &= table.valid[b];
                out[i + k] = table.toUnicode[b];
                if (present)
                    (*present)[b] = true;
            }
        }
        for (; i < size; ++i) {
            const uchar b = in[i];
            allValid &= table.valid[b];
            out[i] = table.toUnicode[b];
            if (present)
                (*present)[b] = true;
        }
        if (!allValid)
            return std::nullopt;
        return text;
    }
    case Kind::Other: {
        const QByteArray& name = encoding_.name();
        QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
        QString text = decoder.decode(body);
        if (decoder.hasError() || (!acceptNul && text.contains(QChar(0))))
            return std::nullopt;
        // Some bytes of these encodings share a character with others (ICU's fallbacks); such a
        // file would not be saved as it was read.
        QStringEncoder encoder(name.constData(), QStringConverter::Flag::Stateless);
        const QByteArray back = encoder.encode(text);
        if (encoder.hasError() || back != body)
            return std::nullopt;
        return text;
    }
    case Kind::Unavailable:
        break;
    }
    return std::nullopt;
}

bool TextCodec::encodesAnyTextInPieces() const
{
    return kind_ == Kind::Utf8 || kind_ == Kind::Utf16 || kind_ == Kind::Utf32;
}

TextCodec::Encoded TextCodec::encode(QStringView text, bool withMark) const
{
    Encoded result;
    const QByteArray mark = withMark ? encoding_.byteOrderMark() : QByteArray();
    switch (kind_) {
    case Kind::Utf8:
        result.bytes = mark.isEmpty() ? text.toUtf8() : encodeUnicode(text, QStringConverter::Utf8, mark);
        return result;
    case Kind::Utf16:
        result.bytes = encodeUnicode(text, bigEndian_ ? QStringConverter::Utf16BE : QStringConverter::Utf16LE, mark);
        return result;
    case Kind::Utf32:
        result.bytes = encodeUnicode(text, bigEndian_ ? QStringConverter::Utf32BE : QStringConverter::Utf32LE, mark);
        return result;
    case Kind::SingleByte: {
        const Table& table = *table_;
        const qsizetype size = text.size();
        QByteArray bytes(size, Qt::Uninitialized);
        const char16_t* in = text.utf16();
        for (qsizetype i = 0; i < size; ++i) {
            const quint16 b = table.fromUnicode[in[i]];
            if (b == 0xFFFF) [[unlikely]] {
                char32_t c = in[i];
                if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1]))
                    c = QChar::surrogateToUcs4(in[i], in[i + 1]);
                result.unrepresentable = Unrepresentable { i, c };
                return result;
            }
            bytes[i] = char(b);
        }
        result.bytes = std::move(bytes);
        return result;
    }
    case Kind::Other: {
        const QByteArray& name = encoding_.name();
        QStringEncoder encoder(name.constData(), QStringConverter::Flag::Stateless);
        result.bytes = encoder.encode(text);
        if (!encoder.hasError())
            return result;
        result.bytes.clear();
        // Only on this path: find the first character that failed, one at a time.
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
            QStringEncoder one(name.constData(), QStringConverter::Flag::Stateless);
            const QByteArray piece = one.encode(text.sliced(i, length));
            if (one.hasError() || piece.isEmpty()) {
                result.unrepresentable = Unrepresentable { i, text.sliced(i, length).toUcs4().value(0) };
                return result;
            }
            i += length;
        }
        result.unrepresentable = Unrepresentable { 0, text.isEmpty() ? char32_t(0) : char32_t(text.at(0).unicode()) };
        return result;
    }
    case Kind::Unavailable:
        break;
    }
    result.unrepresentable = Unrepresentable { 0, text.isEmpty() ? char32_t(0) : char32_t(text.at(0).unicode()) };
    return result;
}

std::optional<char16_t> TextCodec::characterOfByte(uchar byte) const
{
    if (kind_ != Kind::SingleByte || !table_->valid[byte])
        return std::nullopt;
    return table_->toUnicode[byte];
}

std::optional<std::pair<TextEncoding, qsizetype>> TextCodec::byteOrderMarkOf(QByteArrayView bytes)
{
    struct Mark {
        const char* bytes;
        qsizetype size;
        const char* name;
    };
    // UTF-32 LE first: its mark begins with the UTF-16 LE mark.
    static const Mark marks[] = {
        { "\xFF\xFE\x00\x00", 4, "UTF-32LE" },
        { "\x00\x00\xFE\xFF", 4, "UTF-32BE" },
        { "\xEF\xBB\xBF", 3, "UTF-8" },
        { "\xFF\xFE", 2, "UTF-16LE" },
        { "\xFE\xFF", 2, "UTF-16BE" },
    };
    for (const Mark& mark : marks) {
        if (bytes.startsWith(QByteArrayView(mark.bytes, mark.size)))
            return std::pair { *TextEncoding::fromName(mark.name, true), mark.size };
    }
    return std::nullopt;
}

} // namespace platform
