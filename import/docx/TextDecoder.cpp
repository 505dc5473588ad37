// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextDecoder.h"
#include "Transcode.h"

#include <cstring>

namespace orvel::docx::detail {
namespace {

// Decodes a part's bytes, arriving in pieces of any size, into well-formed UTF-8. The first four
// bytes are held until they settle the encoding; then decodeBody() sends everything either through
// the UTF-8 path or through the path that assembles two- or four-byte units. Whatever a piece
// leaves incomplete stays in the members, so a character split between two calls still comes out
// whole. finish() has to follow the last decode(), since it settles very short input and turns
// leftovers into U+FFFD.
constexpr char32_t replacement = 0xFFFD;

// Length of the well-formed UTF-8 sequence at p, or 0 when it is ill-formed or cut off by end.
std::size_t wellFormedLength(const std::uint8_t* p, const std::uint8_t* end) noexcept
{
    const std::uint8_t b = p[0];
    const std::ptrdiff_t left = end - p;
    auto cont = [](std::uint8_t c) { return c >= 0x80 && c <= 0xBF; };
    // C0 and C1 are left out as lead bytes because they could only start overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF)
        return left >= 2 && cont(p[1]) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (left < 3)
            return 0;
        // The second byte's range excludes overlong forms after E0 (E0 80 80 would be U+0000) and
        // surrogates after ED (ED A0 80 would be U+D800).
        const std::uint8_t lo = b == 0xE0 ? 0xA0 : 0x80;
        const std::uint8_t hi = b == 0xED ? 0x9F : 0xBF;
        return p[1] >= lo && p[1] <= hi && cont(p[2]) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (left < 4)
            return 0;
        // F0 80 80 80 would be overlong, and F4 90 80 80 would be 0x110000, just past the last
        // code point.
        const std::uint8_t lo = b == 0xF0 ? 0x90 : 0x80;
        const std::uint8_t hi = b == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= lo && p[1] <= hi && cont(p[2]) && cont(p[3]) ? 4 : 0;
    }
    return 0;
}

} // namespace

void TextDecoder::decode(const std::uint8_t* data, std::size_t size, std::string& out)
{
    if (encoding_ == Encoding::Undecided) {
        // The head may fill over several calls: with pieces of 1 and 5 bytes, the first call only
        // stores its byte, the second adds three and leaves two for the decodeBody() call at the
        // end.
        while (size > 0 && headSize_ < sizeof head_) {
            head_[headSize_++] = *data++;
            --size;
        }
        if (headSize_ < sizeof head_)
            return;
        const std::size_t mark = decideEncoding();
        // Head bytes after the mark are text and must be written before the rest of data.
        decodeBody(head_ + mark, headSize_ - mark, out);
    }
    decodeBody(data, size, out);
}

void TextDecoder::finish(std::string& out)
{
    // Input of fewer than four bytes is still undecided here, so its held bytes are decoded now.
    if (encoding_ == Encoding::Undecided) {
        const std::size_t mark = decideEncoding();
        decodeBody(head_ + mark, headSize_ - mark, out);
    }
    if (sequenceNeeded_ > 0) {
        appendUtf8(out, replacement);
        sequenceNeeded_ = sequenceSize_ = 0;
    }
    // A waiting high surrogate came before any odd byte left in unit_, so each gives its own
    // U+FFFD.
    if (pendingHigh_ != 0) {
        appendUtf8(out, replacement);
        pendingHigh_ = 0;
    }
    if (unitSize_ > 0) {
        appendUtf8(out, replacement);
        unitSize_ = 0;
    }
}

std::size_t TextDecoder::decideEncoding()
{
    const std::uint8_t* h = head_;
    const std::size_t n = headSize_;
    std::size_t skip = 0;
    // The size checks matter when finish() calls this with a head that never filled.
    if (n >= 3 && h[0] == 0xEF && h[1] == 0xBB && h[2] == 0xBF) {
        encoding_ = Encoding::Utf8;
        skip = 3;
    } else if (n >= 4 && h[0] == 0x00 && h[1] == 0x00 && h[2] == 0xFE && h[3] == 0xFF) {
        encoding_ = Encoding::Utf32BE;
        skip = 4;
    } else if (n >= 4 && h[0] == 0xFF && h[1] == 0xFE && h[2] == 0x00 && h[3] == 0x00) {
        // Checked before UTF-16LE: its mark starts with the same two bytes.
        encoding_ = Encoding::Utf32LE;
        skip = 4;
    } else if (n >= 2 && h[0] == 0xFF && h[1] == 0xFE) {
        encoding_ = Encoding::Utf16LE;
        skip = 2;
    } else if (n >= 2 && h[0] == 0xFE && h[1] == 0xFF) {
        encoding_ = Encoding::Utf16BE;
        skip = 2;
    } else {
        encoding_ = Encoding::Utf8;
    }
    return skip;
}

void TextDecoder::decodeBody(const std::uint8_t* data, std::size_t size, std::string& out)
{
    if (encoding_ == Encoding::Utf8)
        decodeUtf8(data, size, out);
    else
        decodeUnits(data, size, out);
}

void TextDecoder::decodeUtf8(const std::uint8_t* data, std::size_t size, std::string& out)
{
    const std::uint8_t* p = data;
    const std::uint8_t* const end = data + size;
    while (p < end) {
        if (sequenceNeeded_ == 0) {
            // Fast path: copy the longest well-formed run in one append.
            const std::uint8_t* const run = p;
            while (p < end) {
                if (end - p >= 8) {
                    std::uint64_t word;
                    std::memcpy(&word, p, sizeof word);
                    // No byte of the word has its high bit set, so all eight are ASCII; the test
                    // does not depend on byte order.
                    if ((word & 0x8080808080808080ULL) == 0) {
                        p += 8;
                        continue;
                    }
                }
                if (*p < 0x80) {
                    ++p;
                    continue;
                }
                const std::size_t length = wellFormedLength(p, end);
                if (length == 0)
                    break;
                p += length;
            }
            out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
            if (p == end)
                break;
        }
        // The run stopped at a sequence that is ill-formed or cut off by the end of the piece. The
        // state machine tells them apart: E2 82 at the end is held, and AC in the next piece
        // completes U+20AC.
        utf8Byte(*p++, out);
    }
}

// One byte through the UTF-8 state machine of the Unicode standard (table 3-7), so that each
// maximal subpart of an ill-formed sequence yields exactly one U+FFFD.
void TextDecoder::utf8Byte(std::uint8_t b, std::string& out)
{
    if (sequenceNeeded_ > 0) {
        if (b >= nextLow_ && b <= nextHigh_) {
            sequence_[sequenceSize_++] = b;
            // Only the second byte can have a narrowed range; later ones take the full one.
            nextLow_ = 0x80;
            nextHigh_ = 0xBF;
            if (--sequenceNeeded_ == 0) {
                out.append(reinterpret_cast<const char*>(sequence_), sequenceSize_);
                sequenceSize_ = 0;
            }
            return;
        }
        // The subpart so far is one replacement; the byte that broke it starts afresh.
        appendUtf8(out, replacement);
        sequenceNeeded_ = sequenceSize_ = 0;
        // Without this reset, a limit set by a broken E0, ED, F0 or F4 sequence would be applied
        // to the next one.
        nextLow_ = 0x80;
        nextHigh_ = 0xBF;
    }
    if (b < 0x80) {
        out.push_back(static_cast<char>(b));
        return;
    }
    std::size_t needed = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        needed = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        needed = 2;
        if (b == 0xE0)
            nextLow_ = 0xA0;
        if (b == 0xED)
            nextHigh_ = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        needed = 3;
        if (b == 0xF0)
            nextLow_ = 0x90;
        if (b == 0xF4)
            nextHigh_ = 0x8F;
    }
    // A stray continuation byte, C0, C1 or F5 to FF cannot start a sequence.
    if (needed == 0) {
        appendUtf8(out, replacement);
        return;
    }
    sequence_[0] = b;
    sequenceSize_ = 1;
    sequenceNeeded_ = needed;
}

void TextDecoder::decodeUnits(const std::uint8_t* data, std::size_t size, std::string& out)
{
    const bool wide = encoding_ == Encoding::Utf32LE || encoding_ == Encoding::Utf32BE;
    const bool little = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf32LE;
    const std::size_t width = wide ? 4 : 2;
    for (std::size_t i = 0; i < size; ++i) {
        unit_[unitSize_++] = data[i];
        if (unitSize_ < width)
            continue;
        unitSize_ = 0;
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            // Takes the most significant byte first: 3D D8 in little-endian order gives 0xD83D.
            const std::size_t index = little ? width - 1 - k : k;
            value = (value << 8) | unit_[index];
        }
        if (!wide) {
            utf16Unit(value, out);
            continue;
        }
        const bool scalar = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        appendUtf8(out, scalar ? static_cast<char32_t>(value) : replacement);
    }
}

void TextDecoder::utf16Unit(std::uint32_t unit, std::string& out)
{
    if (pendingHigh_ != 0) {
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
            appendUtf8(out, 0x10000 + ((pendingHigh_ - 0xD800) << 10) + (unit - 0xDC00));
            pendingHigh_ = 0;
            return;
        }
        // The high surrogate has no partner; the current unit is still handled below and may
        // itself be a new high one.
        appendUtf8(out, replacement);
        pendingHigh_ = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF)
        pendingHigh_ = unit;
    else if (unit >= 0xDC00 && unit <= 0xDFFF)
        appendUtf8(out, replacement);
    else
        appendUtf8(out, unit);
}

} // namespace orvel::docx::detail
