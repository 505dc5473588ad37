// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/EditorHighlights.h"

#include "platform/look/Contrast.h"
#include "platform/text/RichEditBox.h"

#include <QPalette>

namespace Orvel_2_5 {

namespace {

using platform::Contrast;

// The most of tint that still leaves the text readable on base.
QColor readableTint(const QPalette& palette, const QColor& tint, double amount)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // Tries the strongest tint first and weakens it by 0.05 a step until the text reaches a 4.5
    // contrast ratio: an amount of 0.6 is tried as 0.6, 0.55, 0.5 and so on. If no step passes,
    // the plain base is returned and the mark has no visible background.
    for (double a = amount; a > 0.0; a -= 0.05) {
        const QColor mixed = Contrast::mixed(base, tint, a);
        if (Contrast::ratio(mixed, text) >= 4.5)
            return mixed;
    }
    return base;
}

bool isDark(const QPalette& palette)
{
    return Contrast::luminance(palette.color(QPalette::Base)) < 0.3;
}

} // namespace

EditorHighlights& EditorHighlights::of(platform::RichEditBox& editor)
{
    // The constructor makes the object a child of the editor, so later calls find it here and the
    // editor deletes it.
    if (auto* existing = editor.findChild<EditorHighlights*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new EditorHighlights(editor);
}

EditorHighlights::EditorHighlights(platform::RichEditBox& editor)
    : QObject(&editor)
    , editor_(editor)
{
}

void EditorHighlights::set(Layer layer, QList<QTextEdit::ExtraSelection> selections)
{
    // Clearing an already empty layer skips the update; clearing a filled one must go on, to
    // remove its marks.
    if (selections.isEmpty() && layers_[layer].isEmpty())
        return;
    layers_[layer] = std::move(selections);
    apply();
}

void EditorHighlights::apply()
{
    // Later layers are drawn over earlier ones.
    QList<QTextEdit::ExtraSelection> all;
    for (const auto& layer : layers_)
        all += layer;
    // This call replaces the editor's whole list, so all layers are passed even when one changed.
    editor_.setExtraSelections(all);
}

QColor EditorHighlights::currentLineColour(const QPalette& palette)
{
    return Contrast::mixed(palette.color(QPalette::Base), palette.color(QPalette::Text), isDark(palette) ? 0.07 : 0.05);
}

QColor EditorHighlights::matchColour(const QPalette& palette)
{
    // The amounts are upper limits, which readableTint may lower.
    return readableTint(palette, isDark(palette) ? QColor(0xc8, 0x8a, 0x00) : QColor(0xff, 0xd5, 0x00), isDark(palette) ? 0.45 : 0.6);
}

QColor EditorHighlights::bracketColour(const QPalette& palette)
{
    return readableTint(palette, palette.color(QPalette::Highlight), 0.35);
}

} // namespace Orvel_2_5
