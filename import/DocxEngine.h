// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docx/DocxText.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvel_2_5::textimport {

struct DocxModuleEntry;

// The Word engine, opened from its module (liborvel-docx.so) the first time a Word document is
// read, so that a start of the program loads none of the engine's libraries. The module is looked
// for in lib/orvel beside the program's bin folder, then beside the program; ORVEL_DOCX_MODULE
// names another file instead.
class DocxEngine {
public:
    // The engine, opened on the first call and kept for the life of the process; null when the
    // module cannot be opened, with one line saying which file and why in error. Safe from any
    // thread; a failed open is tried again on the next call.
    static const DocxEngine* open(QString* error);
    // The file open() opens.
    static QString modulePath();

    // The engine's calls, as docx/DocxText.h describes them.
    orvel::docx::Result extractText(const std::uint8_t* data, std::size_t size, orvel::docx::TextForm form) const;
    orvel::docx::FormattedResult extractFormattedText(const std::uint8_t* data, std::size_t size) const;
    std::u16string cleanUnicode(std::u16string_view input) const;

private:
    explicit DocxEngine(const DocxModuleEntry* entry)
        : entry_(entry)
    {
    }

    const DocxModuleEntry* entry_;
};

} // namespace Orvel_2_5::textimport
