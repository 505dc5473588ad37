// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/encoding/EncodingDetector.h"

#include "platform/encoding/Chardet.h"
#include "platform/encoding/TextCodec.h"

#include <QStringDecoder>
#include <QtGlobal>

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <limits>
#include <cstring>
#include <atomic>
#include <vector>

namespace platform {

namespace {

// Where the first byte that is not ASCII is; size when there is none.
qsizetype firstNonAscii(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    // Eight bytes at a time: the common case is a long run of ASCII before the first letter.
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    for (; i < size; ++i) {
        if (p[i] & 0x80)
            return i;
    }
    return size;
}

// UTF-16 without a mark: text mostly in one 256-character block leaves zero bytes on one side
// of each unit only. The whole file must then decode strictly.
std::optional<DecodedText> unmarkedUtf16(QByteArrayView bytes)
{
    if (bytes.size() % 2 != 0 || bytes.size() < 2)
        return std::nullopt;
    const qsizetype sample = std::min<qsizetype>(bytes.size(), EncodingDetector::sampleSize) & ~qsizetype(1);
    qsizetype zeros[2] = { 0, 0 };
    for (qsizetype i = 0; i < sample; ++i) {
        if (bytes[i] == 0)
            ++zeros[i % 2];
    }
    const qsizetype units = sample / 2;
    for (int side = 0; side < 2; ++side) {
        if (zeros[1 - side] == 0 && zeros[side] * 4 >= units) {
            // Zeros in the odd bytes: the high byte comes second, little-endian.
            const TextEncoding encoding = *TextEncoding::fromName(side == 1 ? "UTF-16LE" : "UTF-16BE");
            if (std::optional<QString> text = TextCodec(encoding).decode(bytes))
                return DecodedText { std::move(*text), encoding };
        }
    }
    return std::nullopt;
}

// The encoding Qt knows for a name uchardet gives.
std::optional<TextEncoding> encodingForGuess(const QByteArray& name)
{
    if (name.isEmpty() || name == "ASCII")
        return std::nullopt;
    // uchardet's names that Qt knows under another.
    static const std::pair<const char*, const char*> aliases[] = { { "UHC", "EUC-KR" }, { "MAC-CENTRALEUROPE", "x-mac-centraleurroman" } };
    for (const auto& [theirs, ours] : aliases) {
        if (name.compare(theirs, Qt::CaseInsensitive) == 0)
            return TextEncoding::fromName(ours);
    }
    return TextEncoding::fromName(name);
}

// Whether the two single-byte encodings read every byte value present as the same character.
bool readAlike(const TextCodec& a, const TextCodec& b, const std::array<bool, 256>& present)
{
    for (int byte = 0; byte < 256; ++byte) {
        if (!present[std::size_t(byte)])
            continue;
        const std::optional<char16_t> ca = a.characterOfByte(uchar(byte));
        if (!ca || ca != b.characterOfByte(uchar(byte)))
            return false;
    }
    return true;
}

// The encodings uchardet mistakes for one another: the same letters on most bytes, a few
// letters of one where the other has signs or control characters.
const std::vector<QByteArray>& familyOf(const QByteArray& name)
{
    static const std::vector<std::vector<QByteArray>> families = {
        { "windows-1252", "ISO-8859-1", "ISO-8859-15" },
        { "windows-1250", "ISO-8859-2" },
    };
    static const std::vector<QByteArray> none;
    for (const auto& family : families) {
        if (std::find(family.begin(), family.end(), name) != family.end())
            return family;
    }
    return none;
}

// How many characters of the sample read in codec are neither ASCII nor letters: signs such as
// '½' or '¶' amid words, and C1 control characters, are what a wrong Latin guess makes of letters.
qsizetype oddCharacters(const TextCodec& codec, QByteArrayView sample)
{
    qsizetype odd = 0;
    for (char byte : sample) {
        if (uchar(byte) < 0x80)
            continue;
        const std::optional<char16_t> c = codec.characterOfByte(uchar(byte));
        if (!c)
            return std::numeric_limits<qsizetype>::max();
        if (!QChar::isLetter(*c))
            ++odd;
    }
    return odd;
}

// Of the guess and the encodings of its family, the one that reads the sample with the fewest
// odd characters; the guess on a tie.
TextEncoding likeliestOfFamily(const TextEncoding& guess, QByteArrayView sample)
{
    TextEncoding best = guess;
    qsizetype bestOdd = oddCharacters(TextCodec(guess), sample);
    for (const QByteArray& name : familyOf(guess.name())) {
        const std::optional<TextEncoding> other = TextEncoding::fromName(name);
        if (!other || *other == guess)
            continue;
        const qsizetype odd = oddCharacters(TextCodec(*other), sample);
        if (odd < bestOdd) {
            best = *other;
            bestOdd = odd;
        }
    }
    return best;
}


// False when the stretch from the first byte that is not ASCII on is not UTF-8: most files in
// another encoding show it there, and a whole failed decoding of a large file is then saved.
bool mayBeUtf8(QByteArrayView bytes)
{
    const qsizetype start = firstNonAscii(bytes);
    if (start == bytes.size())
        return true;
    // Stateful, so that a sequence cut by the window's end is not an error.
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString window = decoder.decode(bytes.sliced(start, std::min<qsizetype>(64 * 1024, bytes.size() - start)));
    return !decoder.hasError();
}

// The part of bytes that detection looks at.
QByteArrayView sampleOf(QByteArrayView bytes)
{
    const qsizetype start = std::max<qsizetype>(0, firstNonAscii(bytes) - 1024);
    return bytes.sliced(start, std::min(EncodingDetector::sampleSize, bytes.size() - start));
}

} // namespace

QByteArray EncodingDetector::guess(QByteArrayView bytes, QString* unavailable)
{
    QString error;
    const Chardet* chardet = Chardet::open(&error);
    if (!chardet) {
        // Said once: the files read without it are still read, by the rules that follow a guess.
        static std::atomic_flag said = ATOMIC_FLAG_INIT;
        if (!said.test_and_set())
            qWarning("Encodings are found without a guess (UTF-8, then the locale's): %s", qPrintable(error));
        if (unavailable)
            *unavailable = error;
        return {};
    }
    return chardet->guess(sampleOf(bytes));
}

TextEncoding EncodingDetector::localeEncoding()
{
    const char* codeset = ::nl_langinfo(CODESET);
    if (codeset && *codeset) {
        if (std::optional<TextEncoding> encoding = TextEncoding::fromName(codeset))
            return *encoding;
    }
    return TextEncoding::utf8();
}

std::optional<DecodedText> EncodingDetector::decodeAs(QByteArrayView bytes, const TextEncoding& encoding, bool acceptNul)
{
    TextEncoding read = encoding.withByteOrderMark(false);
    QByteArrayView body = bytes;
    if (const auto mark = TextCodec::byteOrderMarkOf(bytes); mark && mark->first.name() == read.name()) {
        read = mark->first;
        body = bytes.sliced(mark->second);
    }
    std::optional<QString> text = TextCodec(read).decode(body, acceptNul);
    if (!text)
        return std::nullopt;
    return DecodedText { std::move(*text), read };
}

EncodingDetector::Detection EncodingDetector::detect(QByteArrayView bytes)
{
    if (const auto mark = TextCodec::byteOrderMarkOf(bytes)) {
        std::optional<QString> text = TextCodec(mark->first).decode(bytes.sliced(mark->second));
        if (!text)
            return { Outcome::NotMarkedEncoding, DecodedText { QString(), mark->first } };
        return { Outcome::Text, DecodedText { std::move(*text), mark->first } };
    }
    const TextCodec utf8(TextEncoding::utf8());
    if (mayBeUtf8(bytes)) {
        if (std::optional<QString> text = utf8.decode(bytes))
            return { Outcome::Text, DecodedText { std::move(*text), utf8.encoding() } };
    }
    if (bytes.contains('\0')) {
        if (std::optional<DecodedText> wide = unmarkedUtf16(bytes))
            return { Outcome::Text, std::move(*wide) };
        return { Outcome::Binary, {} };
    }

    const TextEncoding locale = localeEncoding();
    std::vector<TextEncoding> candidates;
    QString unguessed;
    if (std::optional<TextEncoding> guessed = encodingForGuess(guess(bytes, &unguessed)))
        candidates.push_back(likeliestOfFamily(*guessed, sampleOf(bytes)));
    if (!locale.isUnicode())
        candidates.push_back(locale);
    candidates.push_back(*TextEncoding::fromName("windows-1252"));
    candidates.push_back(TextEncoding::latin1());

    std::array<bool, 256> present {};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const TextCodec codec(candidates[i]);
        if (!codec.isAvailable())
            continue;
        present.fill(false);
        std::optional<QString> text = codec.decode(bytes, false, &present);
        if (!text)
            continue;
        TextEncoding chosen = candidates[i];
        // A guessed single-byte encoding that reads these bytes as a preferred one does is
        // shown as the preferred one: the text, and so the saved bytes, are the same.
        if (i == 0 && codec.characterOfByte('a')) {
            for (std::size_t j = 1; j + 1 < candidates.size(); ++j) {
                const TextCodec preferred(candidates[j]);
                if (candidates[j] == chosen || !preferred.characterOfByte('a'))
                    continue;
                if (readAlike(codec, preferred, present)) {
                    chosen = candidates[j];
                    break;
                }
            }
        }
        return { Outcome::Text, DecodedText { std::move(*text), chosen }, unguessed };
    }
    return { Outcome::Binary, {}, unguessed };
}

} // namespace platform
