// SPDX-License-Identifier: GPL-3.0-or-later
#include "Transcode.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvel::docx::detail {

void appendUtf8(std::string& out, char32_t c)
{
    char bytes[4];
    std::size_t n;
    if (c < 0x80) {
        bytes[0] = static_cast<char>(c);
        n = 1;
    } else if (c < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        n = 2;
    } else if (c < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
        n = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | (c >> 18));
        bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
        n = 4;
    }
    out.append(bytes, n);
}

void appendUtf16(std::u16string& out, const char* utf8, std::size_t n)
{
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8);
    const std::size_t before = out.size();
    out.resize(before + n); // never more units than bytes
    char16_t* d = out.data() + before;
    std::size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Most text is ASCII: widen sixteen bytes at a time while it lasts.
        const __m128i zero = _mm_setzero_si128();
        while (n - i >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            if (_mm_movemask_epi8(v) != 0)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(v, zero));
            d += 16;
            i += 16;
        }
        if (i == n)
            break;
#endif
        const std::uint8_t b = s[i];
        if (b < 0x80) {
            *d++ = b;
            ++i;
            continue;
        }
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (length == 1 || n - i < length) {
            *d++ = 0xFFFD;
            ++i;
            continue;
        }
        char32_t c = b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (s[i + k] & 0x3F);
        i += length;
        if (c >= 0x10000) {
            c -= 0x10000;
            *d++ = static_cast<char16_t>(0xD800 + (c >> 10));
            *d++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            *d++ = static_cast<char16_t>(c);
        }
    }
    out.resize(static_cast<std::size_t>(d - out.data()));
}

#if defined(__SSE2__)
namespace {

// The bits set in a sixteen-bit mask, without the library call the baseline instruction set needs.
std::size_t bitsSet(unsigned x) noexcept
{
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return (x + (x >> 8)) & 0x1Fu;
}

} // namespace
#endif

std::size_t utf16Length(const char* utf8, std::size_t n) noexcept
{
    // Every byte that starts a character is a unit and a four-byte one is a pair: the units are
    // the bytes, less the continuation bytes (10xxxxxx), plus the bytes 11110xxx.
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8);
    std::size_t units = n;
#if defined(__SSE2__)
    if (n >= 16) {
        // Sixteen bytes at a time. As signed bytes, continuation bytes are those below -64 (0xC0)
        // and four-byte leads the negative ones above -17 (0xEF). The last block overlaps the one
        // before it, its bytes already counted left out.
        const __m128i continuationBelow = _mm_set1_epi8(-64);
        const __m128i fourByteAbove = _mm_set1_epi8(-17);
        auto count = [&](__m128i v, unsigned keep) {
            const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v)) & keep;
            if (high == 0)
                return;
            const unsigned continuation =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, continuationBelow))) & keep;
            const unsigned fourByteLead =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(v, fourByteAbove))) & high;
            units -= bitsSet(continuation);
            units += bitsSet(fourByteLead);
        };
        std::size_t at = 0;
        for (; n - at >= 16; at += 16)
            count(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at)), 0xFFFFu);
        if (at < n)
            count(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16)),
                  (0xFFFFu << (16 - (n - at))) & 0xFFFFu);
        return units;
    }
#endif
    // Shorter: eight bytes at a time; a left shift by k brings bit 7 - k of each byte to its bit 7.
    constexpr std::uint64_t high = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; n - i >= 8; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s + i, sizeof w);
        if ((w & high) == 0)
            continue;
        const std::uint64_t continuation = w & ~(w << 1) & high;
        const std::uint64_t fourByteLead = w & (w << 1) & (w << 2) & (w << 3) & high;
        // One bit per byte at bit 7: the multiplication sums the eight into the top byte.
        units -= static_cast<std::size_t>(((continuation >> 7) * 0x0101010101010101ULL) >> 56);
        units += static_cast<std::size_t>(((fourByteLead >> 7) * 0x0101010101010101ULL) >> 56);
    }
    for (; i < n; ++i) {
        units -= (s[i] & 0xC0) == 0x80;
        units += s[i] >= 0xF0;
    }
    return units;
}

} // namespace orvel::docx::detail
