// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QTextEdit>

#include <array>

class QPalette;

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

// The marks an editor draws over its text without changing it: the matches of a search and the
// bracket pair at the cursor, each a layer of the editor's extra selections
// (drawn by the layout, never a character format, so neither undo nor the modified state ever
// sees them). Their colours come from the editor's palette, light or dark, each a background the
// text stays readable on (4.5:1).
class EditorHighlights : public QObject {
    Q_OBJECT
public:
    enum Layer { Matches, Brackets, LayerCount };

    // The highlights of editor, made on first use and living as long as it.
    static EditorHighlights& of(platform::RichEditBox& editor);

    // Replaces what layer shows.
    void set(Layer layer, QList<QTextEdit::ExtraSelection> selections);
    // What layer shows.
    const QList<QTextEdit::ExtraSelection>& layer(Layer layer) const { return layers_[layer]; }

    // The background of the current line: barely off the text's background.
    static QColor currentLineColour(const QPalette& palette);
    // The background of a match.
    static QColor matchColour(const QPalette& palette);
    // The background of a bracket and its partner.
    static QColor bracketColour(const QPalette& palette);

private:
    explicit EditorHighlights(platform::RichEditBox& editor);
    void apply();

    platform::RichEditBox& editor_;
    std::array<QList<QTextEdit::ExtraSelection>, LayerCount> layers_;
};

} // namespace Orvel_2_5
