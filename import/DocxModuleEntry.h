// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docx/DocxText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvel_2_5::textimport {

// What the Word engine's module hands the program: the engine's calls, behind one table that the
// program finds by name once it has opened the module. Program and module are built together,
// from the same sources and compiler, so the engine's C++ types cross as they are.
struct DocxModuleEntry {
    // Changes whenever the table does; a module of another layout is refused, not called.
    int layout;
    orvel::docx::Result (*extractText)(const std::uint8_t* data, std::size_t size, orvel::docx::TextForm form);
    orvel::docx::FormattedResult (*extractFormattedText)(const std::uint8_t* data, std::size_t size);
    std::u16string (*cleanUnicode)(std::u16string_view input);
};

// The layout this program calls.
inline constexpr int docxModuleLayout = 1;
// The name under which the module exports its table.
inline constexpr char docxModuleSymbol[] = "orvel_docx_module_entry";
// The module's file name, in lib/orvel beside the program's bin folder, or beside the program.
inline constexpr char docxModuleFileName[] = "liborvel-docx.so";

} // namespace Orvel_2_5::textimport
