// SPDX-License-Identifier: GPL-3.0-or-later
#include "docx/DocxText.h"
#include "UnicodeFilter.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace orvel::docx {
namespace {

// The one range that covers nearly all real text; everything else takes the careful path.
constexpr bool isPlain(char16_t c) noexcept { return c >= 0x20 && c < 0xD800; }

constexpr bool isHighSurrogate(char16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool isLowSurrogate(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

const char16_t* skipPlainScalar(const char16_t* p, const char16_t* end) noexcept
{
    while (p < end && isPlain(*p))
        ++p;
    return p;
}

#if defined(__SSE2__)
// SSE2 compares are signed: shifting by 0x20 and flipping the sign bit turns [0x20, 0xD800) into
// one signed interval below a single limit.
const char16_t* skipPlainSse2(const char16_t* p, const char16_t* end) noexcept
{
    const __m128i offset = _mm_set1_epi16(0x20);
    const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
    const __m128i limit = _mm_set1_epi16(static_cast<short>((0xD800 - 0x20) ^ 0x8000));
    while (end - p >= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
        const __m128i okA = _mm_cmplt_epi16(_mm_xor_si128(_mm_sub_epi16(a, offset), flip), limit);
        const __m128i okB = _mm_cmplt_epi16(_mm_xor_si128(_mm_sub_epi16(b, offset), flip), limit);
        if (_mm_movemask_epi8(_mm_and_si128(okA, okB)) != 0xFFFF)
            break;
        p += 16;
    }
    return skipPlainScalar(p, end);
}

__attribute__((target("avx2"))) const char16_t* skipPlainAvx2(const char16_t* p,
                                                              const char16_t* end) noexcept
{
    const __m256i offset = _mm256_set1_epi16(0x20);
    const __m256i flip = _mm256_set1_epi16(static_cast<short>(0x8000));
    const __m256i limit = _mm256_set1_epi16(static_cast<short>((0xD800 - 0x20) ^ 0x8000));
    while (end - p >= 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 16));
        const __m256i okA = _mm256_cmpgt_epi16(limit, _mm256_xor_si256(_mm256_sub_epi16(a, offset), flip));
        const __m256i okB = _mm256_cmpgt_epi16(limit, _mm256_xor_si256(_mm256_sub_epi16(b, offset), flip));
        if (static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(okA, okB))) != 0xFFFFFFFFu)
            break;
        p += 32;
    }
    // The tail stays in this function: calling legacy-SSE code with dirty upper halves of the
    // AVX registers costs more than the scan itself.
    while (p < end && isPlain(*p))
        ++p;
    return p;
}
#endif

using SkipPlain = const char16_t* (*)(const char16_t*, const char16_t*) noexcept;

// Chosen once for the processor the program runs on.
const SkipPlain skipPlain = [] {
#if defined(__SSE2__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? SkipPlain(&skipPlainAvx2) : SkipPlain(&skipPlainSse2);
#else
    return SkipPlain(&skipPlainScalar);
#endif
}();

// How many units starting at p are kept (1 or 2), or 0 when the unit at p is removed. p < end.
int keptAt(const char16_t* p, const char16_t* end) noexcept
{
    const char16_t c = *p;
    if (isPlain(c) || c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0xE000 && c <= 0xFFFD))
        return 1;
    if (isHighSurrogate(c) && end - p >= 2 && isLowSurrogate(p[1]))
        return 2;
    return 0;
}

// Blocks small enough that a run scanned from memory is still in L1 when it is copied.
constexpr std::ptrdiff_t blockUnits = 4096;

} // namespace

std::u16string cleanUnicode(std::u16string_view input)
{
    std::u16string out;
    out.reserve(input.size());
    const char16_t* p = input.data();
    const char16_t* const end = p + input.size();
    while (p < end) {
        const char16_t* const blockEnd = p + std::min(blockUnits, end - p);
        const char16_t* const q = skipPlain(p, blockEnd);
        if (q != p) {
            out.append(p, q);
            p = q;
            continue;
        }
        const int kept = keptAt(p, end);
        if (kept > 0)
            out.append(p, static_cast<std::size_t>(kept));
        p += kept > 0 ? kept : 1;
    }
    return out;
}

namespace detail {

std::size_t cleanUnicodeInPlace(char16_t* data, std::size_t size) noexcept
{
    char16_t* out = data;
    const char16_t* p = data;
    const char16_t* const end = data + size;
    while (p < end) {
        const char16_t* const q = skipPlain(p, end);
        if (q != p) {
            // Nothing is moved until the first removal; after it, runs slide down.
            if (out != p)
                std::memmove(out, p, static_cast<std::size_t>(q - p) * sizeof(char16_t));
            out += q - p;
            p = q;
            continue;
        }
        const int kept = keptAt(p, end);
        for (int i = 0; i < kept; ++i)
            *out++ = p[i];
        p += kept > 0 ? kept : 1;
    }
    return static_cast<std::size_t>(out - data);
}

namespace {

// Bytes that may start something the cleaning removes: the C0 controls other than TAB, LF and CR,
// and the lead byte of U+FFFE and U+FFFF.
constexpr bool mayBeRemoved(unsigned char b) noexcept
{
    return (b < 0x20 && b != 0x09 && b != 0x0A && b != 0x0D) || b == 0xEF;
}

#if defined(__SSE2__)
// The length of the prefix of [bytes, bytes + size) where nothing may be removed, sixteen bytes
// at a time: a well-formed part yields no such byte at all, so this usually crosses the whole text.
std::size_t keptPrefixSse2(const unsigned char* bytes, std::size_t size) noexcept
{
    const __m128i below = _mm_set1_epi8(0x1F);
    const __m128i tab = _mm_set1_epi8(0x09);
    const __m128i lf = _mm_set1_epi8(0x0A);
    const __m128i cr = _mm_set1_epi8(0x0D);
    const __m128i lead = _mm_set1_epi8(static_cast<char>(0xEF));
    std::size_t in = 0;
    for (; size - in >= 16; in += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + in));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, below), v);
        const __m128i allowed =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf)),
                         _mm_cmpeq_epi8(v, cr));
        const __m128i suspect = _mm_or_si128(_mm_andnot_si128(allowed, control),
                                             _mm_cmpeq_epi8(v, lead));
        if (_mm_movemask_epi8(suspect) != 0)
            break;
    }
    return in;
}
#endif

} // namespace

std::size_t cleanUtf8InPlace(char* data, std::size_t size) noexcept
{
    auto* const bytes = reinterpret_cast<unsigned char*>(data);
    std::size_t in = 0;
#if defined(__SSE2__)
    in = keptPrefixSse2(bytes, size);
#endif
    while (in < size && !mayBeRemoved(bytes[in]))
        ++in;
    std::size_t out = in;
    while (in < size) {
        const unsigned char b = bytes[in];
        if (b < 0x20 && b != 0x09 && b != 0x0A && b != 0x0D) {
            ++in;
            continue;
        }
        if (b == 0xEF && size - in >= 3 && bytes[in + 1] == 0xBF &&
            (bytes[in + 2] == 0xBE || bytes[in + 2] == 0xBF)) {
            in += 3;
            continue;
        }
        bytes[out++] = b;
        ++in;
    }
    return out;
}

} // namespace detail
} // namespace orvel::docx
