// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace orvel::docx::detail {

// Removes from [data, data + size) what cleanUnicode removes, in place; returns the new length.
std::size_t cleanUnicodeInPlace(char16_t* data, std::size_t size) noexcept;

// The same cleaning on well-formed UTF-8, in place: removes the C0 controls other than TAB, LF and
// CR, and U+FFFE and U+FFFF (a well-formed string holds no surrogate). Returns the new length.
std::size_t cleanUtf8InPlace(char* data, std::size_t size) noexcept;

} // namespace orvel::docx::detail
