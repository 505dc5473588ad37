// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormatSettings.h"

#include <array>
#include <utility>

namespace orvel::docx::detail {

namespace {

// Keeps each property as an optional, so that switched off stays distinct from not mentioned.
// read() records one element at a time, a later one of the same name replacing the earlier. Levels
// are then merged with fillFrom(), from the most specific to the least, because a value once set
// is kept. format() comes last, since it turns whatever is still open into off.
bool onOff(const char* value)
{
    if (value == nullptr)
        return true;
    const std::string_view v(value);
    // The match is exact, so "False" or an empty value counts as on.
    return v != "0" && v != "false" && v != "off";
}

template <typename T> void fill(std::optional<T>& mine, const std::optional<T>& theirs)
{
    // Tests for presence, not truth: a run's bold of false stays false over a style's true.
    if (!mine)
        mine = theirs;
}

} // namespace

Underline underlineKind(std::string_view value)
{
    // The kinds of ST_Underline; the editor has fewer styles, so several share one.
    static constexpr std::array<std::pair<std::string_view, Underline>, 18> kinds{{
        {"none", Underline::None},
        {"single", Underline::Single},
        {"words", Underline::Single},
        {"double", Underline::Single},
        {"thick", Underline::Single},
        {"dotted", Underline::Dotted},
        {"dottedHeavy", Underline::Dotted},
        {"dash", Underline::Dash},
        {"dashedHeavy", Underline::Dash},
        {"dashLong", Underline::Dash},
        {"dashLongHeavy", Underline::Dash},
        {"dotDash", Underline::DashDot},
        {"dashDotHeavy", Underline::DashDot},
        {"dotDotDash", Underline::DashDotDot},
        {"dashDotDotHeavy", Underline::DashDotDot},
        {"wave", Underline::Wave},
        {"wavyHeavy", Underline::Wave},
        {"wavyDouble", Underline::Wave},
    }};
    for (const auto& [name, kind] : kinds)
        if (name == value)
            return kind;
    // Reached by unlisted names only, which is why "none" needs its own entry above.
    return Underline::Single;
}

void FormatSettings::read(std::string_view name, const char* value)
{
    if (name == "b")
        bold = onOff(value);
    else if (name == "i")
        italic = onOff(value);
    else if (name == "strike")
        strike = onOff(value);
    else if (name == "dstrike")
        doubleStrike = onOff(value);
    else if (name == "u")
        // A w:u without a kind still underlines.
        underline = value == nullptr ? Underline::Single : underlineKind(value);
}

void FormatSettings::fillFrom(const FormatSettings& lessSpecific)
{
    fill(bold, lessSpecific.bold);
    fill(italic, lessSpecific.italic);
    fill(strike, lessSpecific.strike);
    fill(doubleStrike, lessSpecific.doubleStrike);
    fill(underline, lessSpecific.underline);
}

bool FormatSettings::empty() const
{
    // A property set to off still counts as set, so a level holding only bold = false is not
    // empty.
    return !bold && !italic && !strike && !doubleStrike && !underline;
}

// With strike false on the run and doubleStrike true from its style, the result is struck through:
// turning one off does not cancel the other.
RunFormat FormatSettings::format() const
{
    RunFormat f;
    f.bold = bold.value_or(false);
    f.italic = italic.value_or(false);
    // Single and double strikes are settled apart, as Word keeps them, and either one shows.
    f.strikethrough = strike.value_or(false) || doubleStrike.value_or(false);
    f.underline = underline.value_or(Underline::None);
    return f;
}

} // namespace orvel::docx::detail
