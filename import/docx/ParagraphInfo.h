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
    bool merged = false;   // its mark is left out: it runs on into the next paragraph

private:
    mutable const ParagraphSettings* settings_ = nullptr;

public:

    // Takes in a paragraph property as the collector reports it.
    void read(std::string_view name, std::string_view value)
    {
        if (name == "merged") {
            merged = true;
            return;
        }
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
        settings_ = nullptr;
    }
    const char* styleId() const { return hasStyle ? style.c_str() : nullptr; }

    // Its style's settings, looked up once.
    const ParagraphSettings& settings(const StyleSheet& styles) const
    {
        if (settings_ == nullptr)
            settings_ = &styles.paragraphSettings(styleId());
        return *settings_;
    }

    // The heading level (1 for the first), from its own or its style's outline level; 0 for none.
    int headingLevel(const StyleSheet* styles) const
    {
        std::optional<int> level = outlineLevel;
        if (!level && styles != nullptr)
            level = settings(*styles).outlineLevel;
        return level && *level >= 0 && *level < 9 ? *level + 1 : 0;
    }

    // The next label of its list, its own w:numPr before its style's; advances the counters.
    std::optional<ListLabel> nextLabel(const StyleSheet* styles, ListNumbering* numbering) const
    {
        if (numbering == nullptr || numbering->empty())
            return std::nullopt;
        std::optional<int> id = numId;
        std::optional<int> level = ilvl;
        // Most paragraphs are in no list, and most style sheets number none of their styles.
        if (styles != nullptr && (!id || !level) && (id || styles->numbersAnyStyle())) {
            const ParagraphSettings& styled = settings(*styles);
            if (!id)
                id = styled.numId;
            if (!level)
                level = styled.ilvl;
        }
        if (!id)
            return std::nullopt;
        return numbering->next(*id, level.value_or(0));
    }
};

} // namespace orvel::docx::detail
