// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docx/DocxText.h"

#include <optional>
#include <string_view>

namespace orvel::docx::detail {

// The formatting one level of Word's hierarchy (a run's w:rPr, a style's, the defaults) sets: each
// property either set, on or off, or left to the levels below.
struct FormatSettings {
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> strike;
    std::optional<bool> doubleStrike;
    std::optional<Underline> underline;

    // Takes in one child of a w:rPr by its local name and w:val (null when it has none); elements
    // that carry none of the four formats are ignored. An on/off value of "0", "false" or "off"
    // turns the property off, anything else (or no value) on; w:u with "none" is no underline.
    void read(std::string_view name, const char* value);
    // Fills what this level leaves open from a less specific one.
    void fillFrom(const FormatSettings& lessSpecific);
    // True when no property is set.
    bool empty() const;
    // The format, with what no level set off.
    RunFormat format() const;
};

// Word's underline kind (w:u's w:val) as one the editor can draw; an unknown kind is Single.
Underline underlineKind(std::string_view value);

} // namespace orvel::docx::detail
