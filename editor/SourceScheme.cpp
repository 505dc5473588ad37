// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/SourceScheme.h"

#include "platform/look/Contrast.h"

#include <QWidget>

#include <algorithm>

namespace Orvel_2_5 {

namespace {

// Turns a colour scheme and the desktop's palette into a view's colours and one text format per
// language style. forPalette picks the scheme, and withScheme measures its contrasts to decide
// whether the view takes the scheme's own background and text or keeps the palette's. formatsFor
// and applyTo both act on that decision, held in follows_. An empty colour string becomes an
// invalid QColor, which callers test for as "not set".
QColor colourOf(const QString& value)
{
    return value.isEmpty() ? QColor() : QColor::fromString(value);
}

} // namespace

bool SourceScheme::isDark(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    // Dark means white stands out from the window more than black does; a tie counts as light.
    return platform::Contrast::ratio(window, Qt::white) > platform::Contrast::ratio(window, Qt::black);
}

SourceScheme SourceScheme::forPalette(const QPalette& palette)
{
    for (const char* light : lightSchemes) {
        std::optional<highlight::Scheme> scheme = highlight::Scheme::named(QLatin1String(light));
        if (!scheme)
            continue;
        if (isDark(palette)) {
            const QString twin = scheme->darkVariant().isEmpty() ? QLatin1String(light) + QLatin1String("-dark")
                                                                 : scheme->darkVariant();
            scheme = highlight::Scheme::named(twin);
            // A dark palette never falls back to the light scheme: without a twin, the next
            // candidate is tried.
            if (!scheme)
                continue;
        }
        return withScheme(std::move(scheme), palette);
    }
    return withScheme(std::nullopt, palette);
}

SourceScheme SourceScheme::withScheme(std::optional<highlight::Scheme> scheme, const QPalette& palette)
{
    SourceScheme chosen;
    chosen.scheme_ = std::move(scheme);
    chosen.desktop_ = palette;
    // The palette's colours go in first, so that the early returns below leave usable ones.
    chosen.background_ = palette.color(QPalette::Active, QPalette::Base);
    chosen.foreground_ = palette.color(QPalette::Active, QPalette::Text);
    if (!chosen.scheme_)
        return chosen;

    const std::optional<highlight::SchemeStyle> text = chosen.scheme_->find(QStringLiteral("text"));
    const QColor background = text ? colourOf(text->background) : QColor();
    const QColor foreground = text ? colourOf(text->foreground) : QColor();
    // Without both colours there is no pair to measure; the scheme is still kept, and formatsFor
    // still uses its styles.
    if (!background.isValid() || !foreground.isValid())
        return chosen;
    double lowest = platform::Contrast::ratio(foreground, background);
    for (const QString& name : chosen.scheme_->styleNames()) {
        // The styles of languages have a colon ("def:comment"); the others colour the view itself.
        if (!name.contains(QLatin1Char(':')))
            continue;
        const highlight::SchemeStyle style = *chosen.scheme_->find(name);
        const QColor colour = colourOf(style.foreground);
        if (!colour.isValid())
            continue;
        const QColor own = colourOf(style.background);
        // A style with its own background is measured against that, since its text is drawn on it.
        lowest = std::min(lowest, platform::Contrast::ratio(colour, own.isValid() ? own : background));
    }
    chosen.lowest_ = lowest;
    // The worst pair decides for the whole scheme: text at 12 and styles at 7 and 3 give 3, and
    // that alone is compared with the minimum.
    chosen.follows_ = lowest >= minimumContrast;
    if (chosen.follows_) {
        chosen.background_ = background;
        chosen.foreground_ = foreground;
    }
    return chosen;
}

QString SourceScheme::schemeId() const
{
    return scheme_ ? scheme_->id() : QString();
}

std::vector<QTextCharFormat> SourceScheme::formatsFor(const highlight::Language& language) const
{
    // Indexed by style number, as SourceColouring looks formats up; without a scheme all stay
    // empty, which leaves the text uncoloured.
    std::vector<QTextCharFormat> formats(std::size_t(language.styleCount()));
    if (!scheme_)
        return formats;
    for (int index = 0; index < language.styleCount(); ++index) {
        const highlight::SchemeStyle style = scheme_->style(language.styleChain(index));
        QTextCharFormat& format = formats[std::size_t(index)];
        const QColor own = colourOf(style.background);
        if (own.isValid())
            format.setBackground(own);
        QColor colour = colourOf(style.foreground);
        if (colour.isValid()) {
            // The scheme's colours now lie on the palette's background, which they were not chosen
            // for, so each is adjusted to the minimum contrast there.
            if (!follows_)
                colour = platform::Contrast::atLeast(colour, own.isValid() ? own : background_, minimumContrast);
            format.setForeground(colour);
        }
        if (style.bold.value_or(false))
            format.setFontWeight(QFont::Bold);
        if (style.italic.value_or(false))
            format.setFontItalic(true);
        if (style.underline.value_or(false))
            format.setFontUnderline(true);
        if (style.strikethrough.value_or(false))
            format.setFontStrikeOut(true);
    }
    return formats;
}

void SourceScheme::applyTo(QWidget& editor, bool showsSource) const
{
    QPalette palette = editor.palette();
    const bool own = showsSource && follows_;
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        // The other case reads desktop_, not the editor's current palette, which may still hold
        // scheme colours from an earlier call.
        palette.setColor(group, QPalette::Base, own ? background_ : desktop_.color(group, QPalette::Base));
        palette.setColor(group, QPalette::Text, own ? foreground_ : desktop_.color(group, QPalette::Text));
    }
    editor.setPalette(palette);
}

} // namespace Orvel_2_5
