// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "highlight/Highlight.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <QTextCharFormat>

#include <optional>
#include <vector>

class QWidget;

namespace Orvel_2_5 {

// The colours source code is shown in, chosen from the desktop's palette: a light window takes a
// light scheme (Adwaita, else classic), a dark window its dark twin. The editor's background and
// text are the scheme's only where every style of the scheme stands out from that background by
// at least 4.5:1; otherwise the editor keeps the desktop's and each style's colour is moved just
// far enough to stand out from the desktop's background by as much.
class SourceScheme {
public:
    // The light scheme tried first, and the one after it.
    static constexpr const char* lightSchemes[] = { "Adwaita", "classic" };
    // The contrast every style must keep against the background.
    static constexpr double minimumContrast = 4.5;

    // The scheme for palette, from the desktop's scheme folders.
    static SourceScheme forPalette(const QPalette& palette);
    // scheme (or no scheme at all: no colours) shown on palette.
    static SourceScheme withScheme(std::optional<highlight::Scheme> scheme, const QPalette& palette);
    // Whether palette is a dark one, judged by its window colour.
    static bool isDark(const QPalette& palette);

    // The chosen scheme's id, empty when there is none.
    QString schemeId() const;
    // Whether the editor's background and text are the scheme's.
    bool followsScheme() const { return follows_; }
    // The lowest contrast of a style of the scheme (its text included) against the scheme's background.
    double lowestContrast() const { return lowest_; }
    // The editor's background and text while it shows source.
    QColor background() const { return background_; }
    QColor foreground() const { return foreground_; }
    // One format per style of language (empty where the scheme leaves the style alone). Formats
    // only switch effects on, so a user's bold, italic or underline always shows through.
    std::vector<QTextCharFormat> formatsFor(const highlight::Language& language) const;
    // Gives editor this scheme's background and text (or the desktop's, from palette, when it
    // does not follow the scheme or shows no source).
    void applyTo(QWidget& editor, bool showsSource) const;

private:
    std::optional<highlight::Scheme> scheme_;
    QPalette desktop_;
    QColor background_;
    QColor foreground_;
    bool follows_ = false;
    double lowest_ = 0;
};

} // namespace Orvel_2_5
