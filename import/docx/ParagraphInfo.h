// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ListNumbering.h"
#include "StyleSheet.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::docx::detail {

// What a paragraph's own w:pPr says about its style, list and outline level, settled against the
// styles and the document's lists.
struct ParagraphInfo {
    std::string style;
    bool hasStyle = false;
    std::optional<int> numId;
    std::optional<int> ilvl;
    std::optional<int> outlineLevel;
    bool labelled = false; // its list label has been given (or it has none)

    // Takes in a paragraph property as the collector reports it.
    void read(std::string_view name, std::string_view value)
    {
        int number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (value.data() == nullptr || error != std::errc() || end != value.data() + value.size())
            return;
        if (name == "numId")
            numId = number;
        else if (name == "ilvl")
            ilvl = number;
        else if (name == "outlineLvl")
            outlineLevel = number;
    }
    // Takes in the paragraph's w:pStyle.
    void readStyle(const char* id)
    {
        if (id == nullptr)
            return;
        style = id;
        hasStyle = true;
    }
    const char* styleId() const { return hasStyle ? style.c_str() : nullptr; }

    // The heading level (1 for the first), from its own or its style's outline level; 0 for none.
    int headingLevel(const StyleSheet* styles) const
    {
        std::optional<int> level = outlineLevel;
        if (!level && styles != nullptr)
            level = styles->paragraphSettings(styleId()).outlineLevel;
        return level && *level >= 0 && *level < 9 ? *level + 1 : 0;
    }

    // The next label of its list, its own w:numPr before its style's; advances the counters.
    std::optional<ListLabel> nextLabel(const StyleSheet* styles, ListNumbering* numbering) const
    {
        if (numbering == nullptr || numbering->empty())
            return std::nullopt;
        std::optional<int> id = numId;
        std::optional<int> level = ilvl;
        if (styles != nullptr && (!id || !level)) {
            const ParagraphSettings& settings = styles->paragraphSettings(styleId());
            if (!id)
                id = settings.numId;
            if (!level)
                level = settings.ilvl;
        }
        if (!id)
            return std::nullopt;
        return numbering->next(*id, level.value_or(0));
    }
};

} // namespace orvel::docx::detail
