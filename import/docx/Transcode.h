// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace orvel::docx::detail {

// The engine's one set of conversions between UTF-8 and UTF-16. UTF-8 inputs are expected to be
// well-formed (the decoder and the tokenizer hand over nothing else); a sequence cut off by the end of
// the input still becomes U+FFFD rather than being read past.

// Appends the UTF-8 form of a Unicode scalar value.
void appendUtf8(std::string& out, char32_t c);

// Appends the UTF-16 form of the UTF-8 bytes [utf8, utf8 + size).
void appendUtf16(std::u16string& out, const char* utf8, std::size_t size);

// The number of UTF-16 units the UTF-8 bytes [utf8, utf8 + size) take: one per character, two for
// a character beyond U+FFFF.
std::size_t utf16Length(const char* utf8, std::size_t size) noexcept;

} // namespace orvel::docx::detail
