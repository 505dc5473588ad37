// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvel::docx::detail {

// What the main part refers to in other parts, gathered while it is read when asked for: the notes
// and comments marked in its text (numbered in the order of their first mark, as Word numbers
// them) and its sections' headers and footers, by relationship id.
class PartReferences {
public:
    bool notes = false;    // footnote and endnote marks are wanted
    bool comments = false; // comment marks are wanted
    bool headers = false;  // headers and footers are wanted

    // The mark of a reference (footnoteReference, endnoteReference, commentReference) as the text
    // shows it, "[1]" ("[i]" for endnotes, as Word numbers them), or empty when it is not wanted.
    std::string mark(std::string_view kind, std::string_view id);
    // Records a header or footer of a section (once each).
    void sectionPart(std::string_view kind, std::string_view relationshipId);

    // A list of ids numbered in the order they were first recorded.
    struct Numbered {
        std::vector<std::string> ids;
        std::unordered_map<std::string, std::size_t> numbers;
        // The number of id (1 for the first), recording it when new; 0 past the bound.
        std::size_t remember(std::string_view id);
        // The number of id, or 0 when it was never recorded.
        std::size_t numberOf(std::string_view id) const;
    };
    // The number of an endnote as shown: lower-case roman.
    static std::string endnoteNumber(std::size_t number);

    Numbered footnotes; // in the order of their first mark
    Numbered endnotes;
    Numbered commentMarks;
    Numbered headerParts; // relationship ids, in section order
    Numbered footerParts;
};

} // namespace orvel::docx::detail
