// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docx/DocxText.h"

#include <cstddef>
#include <exception>
#include <string_view>

namespace orvel::docx::detail {

// How much finished text a builder holds before handing it to its writer: large enough that
// writes stay few, small enough that the output costs the same memory whatever the document's size.
inline constexpr std::size_t outputChunk = 64 * 1024;

// Thrown when a writer refuses a piece: the extraction ends there, reporting that it was stopped.
struct WriterStopped : std::exception {
    const char* what() const noexcept override { return "the text could not be handed on"; }
};

// Hands text to writer; throws WriterStopped when the writer refuses it.
inline void handOn(TextWriter& writer, std::string_view text)
{
    if (!text.empty() && !writer.write(text))
        throw WriterStopped();
}

// The length of the longest prefix of [data, data + size) that ends between two characters:
// all of it unless it ends inside a multi-byte sequence.
inline std::size_t wholeCharacters(const char* data, std::size_t size) noexcept
{
    std::size_t lead = size;
    for (int back = 0; back < 4 && lead > 0; ++back) {
        const auto b = static_cast<unsigned char>(data[lead - 1]);
        if ((b & 0xC0) != 0x80) {
            const std::size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            return lead - 1 + length <= size ? size : lead - 1;
        }
        --lead;
    }
    return size;
}

} // namespace orvel::docx::detail
