#pragma once

#include <cstddef>
#include <string>

namespace orvel::docx::detail {

// Removes from [data, data + size) what cleanUnicode removes, in place; returns the new length.
std::size_t cleanUnicodeInPlace(char16_t* data, std::size_t size) noexcept;

} // namespace orvel::docx::detail
