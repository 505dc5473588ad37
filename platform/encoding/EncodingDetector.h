// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/encoding/TextEncoding.h"

#include <QByteArray>
#include <QString>

namespace platform {

// A file's text with the encoding it was read in.
struct DecodedText {
    QString text;
    TextEncoding encoding;
};

// Finds the encoding of a text file's bytes, in this order: a byte-order mark (UTF-8, UTF-16
// LE/BE, UTF-32 LE/BE); strict UTF-8; UTF-16 without a mark when the zero bytes say so; then
// uchardet's guess over a bounded sample (uchardet is loaded the first time a guess is needed,
// and left out when it cannot be), the locale's encoding, Windows-1252 and ISO-8859-1, the first
// that decodes the whole file strictly (TextCodec). A single-byte guess that reads
// the file's bytes as the same characters as the locale's encoding or Windows-1252 gives way to
// that one: on a few bytes uchardet cannot tell the Latin encodings apart.
class EncodingDetector {
public:
    // How many bytes uchardet reads at most, from a little before the first byte that is not ASCII.
    static constexpr qsizetype sampleSize = 256 * 1024;

    enum class Outcome {
        Text, // decoded holds the text and its encoding
        Binary, // NUL bytes outside UTF-16 or UTF-32: not a text file
        NotMarkedEncoding, // the byte-order mark names decoded.encoding, and the rest is not valid in it
    };
    struct Detection {
        Outcome outcome = Outcome::Text;
        DecodedText decoded;
        // Why no guess was made, when the encoding had to be guessed and uchardet could not be
        // loaded: the encoding then comes from the rules after the guess. Empty otherwise.
        QString unguessed {};
    };

    // The encoding and text of a file's whole bytes.
    static Detection detect(QByteArrayView bytes);

    // The file's text read in encoding: a byte-order mark of that encoding at the start is taken
    // off and kept in the result's encoding. Nothing when the bytes are not text in it (see
    // TextCodec::decode; acceptNul lets NUL characters through).
    static std::optional<DecodedText> decodeAs(QByteArrayView bytes, const TextEncoding& encoding, bool acceptNul = false);

    // uchardet's name for the encoding of the sample it takes from bytes; empty when it has none,
    // or when uchardet cannot be loaded (Chardet), with why in unavailable then.
    static QByteArray guess(QByteArrayView bytes, QString* unavailable = nullptr);
    // The encoding of the user's locale (LC_CTYPE); UTF-8 when the locale names none Qt knows.
    static TextEncoding localeEncoding();
};

} // namespace platform
