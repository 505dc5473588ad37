// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/encoding/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace platform {

// Strict conversion between a file's bytes and text in one encoding. Decoding never makes up a
// character: bytes that are not valid in the encoding, and bytes that would not be written back
// as themselves, make it fail, so a text that decoded is saved as the same bytes. Encoding never
// writes a stand-in ('?') for a character the encoding cannot hold: it says which one it was.
// Safe to use from any thread.
class TextCodec {
public:
    // The codec of encoding; isAvailable() tells whether Qt can convert it.
    explicit TextCodec(TextEncoding encoding);

    // The encoding this codec converts.
    const TextEncoding& encoding() const { return encoding_; }
    // Whether Qt converts the encoding at all.
    bool isAvailable() const;

    // The text of body, the file's bytes after any byte-order mark; nothing when they are not
    // text in this encoding: invalid or cut-off sequences, lone surrogates, code points beyond
    // U+10FFFF, bytes that do not come back as themselves, or a NUL character unless acceptNul.
    // For a single-byte encoding, present (when given) is set for each byte value that is not
    // ASCII and occurs in body.
    std::optional<QString> decode(QByteArrayView body, bool acceptNul = false, std::array<bool, 256>* present = nullptr) const;

    // A character that the encoding cannot hold, and where it is in the text (a UTF-16 index).
    struct Unrepresentable {
        qsizetype position = 0;
        char32_t character = 0;
    };
    // The file's bytes for text, the byte-order mark first when the encoding has one (and
    // withMark: a text encoded a piece at a time has it before its first piece only); or, with
    // no bytes, the first character that the encoding cannot hold.
    struct Encoded {
        QByteArray bytes;
        std::optional<Unrepresentable> unrepresentable;
    };
    Encoded encode(QStringView text, bool withMark = true) const;
    // Whether every text can be encoded, and a text cut anywhere but inside a surrogate pair
    // encodes, piece by piece, to the bytes of the whole: UTF-8, UTF-16 and UTF-32.
    bool encodesAnyTextInPieces() const;

    // The encoding named by the byte-order mark bytes begin with, and the mark's length; nothing
    // without a mark.
    static std::optional<std::pair<TextEncoding, qsizetype>> byteOrderMarkOf(QByteArrayView bytes);

    // For an encoding of one byte per character, the character byte stands for; nothing when
    // the byte is not valid in it or the encoding is not one of those.
    std::optional<char16_t> characterOfByte(uchar byte) const;

    struct SingleByteTable;

private:
    enum class Kind { Utf8, Utf16, Utf32, SingleByte, Other, Unavailable };

    TextEncoding encoding_;
    Kind kind_ = Kind::Unavailable;
    bool bigEndian_ = false;
    std::shared_ptr<const SingleByteTable> table_;
};

} // namespace platform
