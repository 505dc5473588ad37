// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/LookColours.h"

#include "platform/look/Contrast.h"

namespace platform {

namespace {

// Derives the look's colours by blending palette colours and then pushing those that must stand
// out to a minimum contrast. of() fills a LookColours from the active group, where some colours
// are measured against others computed just before, so the order of its assignments matters.
// readable() instead returns a palette with two of its roles adjusted.
constexpr double textContrast = 4.5;
constexpr double edgeContrast = 3.0;

// Opaque colour of foreground drawn over background.
QColor over(const QColor& foreground, const QColor& background)
{
    // The foreground's alpha serves as the blending weight: black at alpha 128 over white gives
    // channels of about 127.
    QColor solid = Contrast::mixed(background, QColor(foreground.red(), foreground.green(), foreground.blue()), foreground.alphaF());
    solid.setAlpha(255);
    return solid;
}

} // namespace

LookColours LookColours::of(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor button = palette.color(QPalette::Active, QPalette::Button);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);

    LookColours c;
    c.onAccent = palette.color(QPalette::Active, QPalette::HighlightedText);
    // Needs onAccent set first, as the accent moves while the text on it stays as the palette has
    // it.
    c.accent = Contrast::atLeast(highlight, c.onAccent, textContrast);
    c.accentBorder = Contrast::atLeast(c.accent, window, edgeContrast);
    c.focusRing = Contrast::atLeast(Contrast::atLeast(highlight, window, edgeContrast), base, edgeContrast);
    // Each call starts from the previous result, so a background that already contrasts enough
    // changes nothing.
    c.border = Contrast::atLeast(Contrast::atLeast(Contrast::mixed(window, text, 0.45), window, edgeContrast), button, edgeContrast);
    c.border = Contrast::atLeast(c.border, base, edgeContrast);
    c.hover = Contrast::mixed(button, highlight, 0.10);
    c.pressed = Contrast::mixed(button, highlight, 0.22);
    c.toolHover = Contrast::mixed(window, highlight, 0.12);
    c.toolPressed = Contrast::mixed(window, highlight, 0.24);
    c.note = Contrast::atLeast(Contrast::mixed(text, window, 0.3), window, textContrast);
    c.currentFill = Contrast::mixed(window, highlight, 0.16);
    // Measured against currentFill, not the window, so the fill has to be computed first.
    c.currentText = Contrast::atLeast(Contrast::mixed(text, highlight, 0.5), c.currentFill, textContrast);
    c.cardBorder = Contrast::mixed(base, text, 0.14);
    return c;
}

QPalette LookColours::readable(QPalette palette)
{
    // The Disabled group keeps its colours.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        const QColor base = palette.color(group, QPalette::Base);
        const QColor selected = palette.color(group, QPalette::HighlightedText);
        palette.setColor(group, QPalette::Highlight, Contrast::atLeast(palette.color(group, QPalette::Highlight), selected, textContrast));
        // Flattened first because luminance ignores alpha: a translucent colour would be measured
        // as if it were opaque and seem stronger than it looks.
        const QColor placeholder = over(palette.color(group, QPalette::PlaceholderText), base);
        palette.setColor(group, QPalette::PlaceholderText, Contrast::atLeast(placeholder, base, textContrast));
    }
    return palette;
}

} // namespace platform
