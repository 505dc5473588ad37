// SPDX-License-Identifier: GPL-3.0-or-later
#include "PartReferences.h"

#include "ListNumbering.h"

#include <algorithm>

namespace orvel::docx::detail {

namespace {

// Bounded: a part full of marks keeps its memory to what its text would take.
constexpr std::size_t maxMarked = 100000;

// "[" number "]", built in place (g++ 12 sees overlaps that are not there in chained +).
std::string bracketed(const std::string& number)
{
    // Reserving the two extra characters up front lets the three appends run without a further
    // allocation.
    std::string out;
    out.reserve(number.size() + 2);
    out += '[';
    out += number;
    out += ']';
    return out;
}

} // namespace

// Looks for the id before adding it, so a repeated id keeps its first number: "7", "3", "7" give
// 1, 2, 1. Both containers grow together, which keeps the id numbered n at ids[n - 1].
std::size_t PartReferences::Numbered::remember(std::string_view id)
{
    if (const std::size_t number = numberOf(id))
        return number;
    // The bound stops new ids only; those already recorded were answered above.
    if (ids.size() >= maxMarked)
        return 0;
    ids.emplace_back(id);
    // Taken after the append, the size is the number counted from 1, which leaves 0 free to mean
    // "not recorded".
    numbers.emplace(ids.back(), ids.size());
    return ids.size();
}

std::size_t PartReferences::Numbered::numberOf(std::string_view id) const
{
    // The map is keyed by std::string, so the view has to be copied for the lookup.
    const auto found = numbers.find(std::string(id));
    return found == numbers.end() ? 0 : found->second;
}

std::string PartReferences::endnoteNumber(std::size_t number)
{
    // The cast cannot overflow for numbers given out by remember, which stay within maxMarked.
    return ListNumbering::formatNumber(static_cast<int>(number), "lowerRoman");
}

// Numbers a reference as a side effect, so calls must come in text order. A kind that is not
// wanted is not recorded either.
std::string PartReferences::mark(std::string_view kind, std::string_view id)
{
    if (id.data() == nullptr)
        return {};
    if (kind == "footnoteReference" && notes) {
        if (const std::size_t n = footnotes.remember(id))
            return bracketed(std::to_string(n));
    } else if (kind == "endnoteReference" && notes) {
        if (const std::size_t n = endnotes.remember(id))
            return bracketed(endnoteNumber(n));
    } else if (kind == "commentReference" && comments) {
        if (const std::size_t n = commentMarks.remember(id))
            return bracketed(std::to_string(n));
    }
    return {};
}

// Any kind other than "headerReference" is filed as a footer.
void PartReferences::sectionPart(std::string_view kind, std::string_view relationshipId)
{
    if (!headers || relationshipId.data() == nullptr)
        return;
    (kind == "headerReference" ? headerParts : footerParts).remember(relationshipId);
}

} // namespace orvel::docx::detail
