// SPDX-License-Identifier: GPL-3.0-or-later
// The Word engine as a module the program opens the first time it reads a Word document, so that
// its libraries (libzip with libcrypto) are not loaded at every start. It exports its
// table alone; the engine inside keeps its symbols to itself.
#include "import/DocxModuleEntry.h"

namespace {

orvel::docx::Result extractText(const std::uint8_t* data, std::size_t size, orvel::docx::TextForm form)
{
    return orvel::docx::extractText(data, size, form);
}

orvel::docx::FormattedResult extractFormattedText(const std::uint8_t* data, std::size_t size)
{
    return orvel::docx::extractFormattedText(data, size);
}

std::u16string cleanUnicode(std::u16string_view input)
{
    return orvel::docx::cleanUnicode(input);
}

} // namespace

extern "C" __attribute__((visibility("default"))) const Orvel_2_5::textimport::DocxModuleEntry orvel_docx_module_entry {
    Orvel_2_5::textimport::docxModuleLayout,
    &extractText,
    &extractFormattedText,
    &cleanUnicode,
};
