// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// A character property that is either set or not. Reading gives Undefined when the characters of
// a range differ; Toggle asks a write to flip the range's current value.
enum class FormatEffect { Off = 0, On = 1, Toggle = 2, Undefined = 3 };

// The underline of characters. Undefined is read when the characters of a range differ; the
// values from Dash on are the other underline styles the editor can draw.
enum class UnderlineType {
    Undefined = 0,
    None = 1,
    Single = 2,
    Dash = 3,
    Dotted = 4,
    DashDot = 5,
    DashDotDot = 6,
    Wave = 7,
    SpellCheck = 8,
};

// How a text document hands out its text.
enum class TextGetOptions { None = 0 };

// The value a formatting command writes after reading value: on becomes off, anything else
// (off, toggle, undefined) becomes on. The editor's keys and the page's buttons both use it.
constexpr FormatEffect switchedEffect(FormatEffect value)
{
    return value == FormatEffect::On ? FormatEffect::Off : FormatEffect::On;
}

// The underline a formatting command writes after reading value: a single underline goes away,
// anything else (none, undefined, another style) becomes a single underline.
constexpr UnderlineType switchedUnderline(UnderlineType value)
{
    return value == UnderlineType::Single ? UnderlineType::None : UnderlineType::Single;
}

} // namespace platform
