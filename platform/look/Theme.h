// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QApplication;

namespace platform {

// The application's look: the desktop's own palette, light or dark (its accent and placeholder
// text made readable where the desktop's are not), and the look's style over the Qt style the
// user chose (-style, QT_STYLE_OVERRIDE), or over Fusion when they chose none. The look sizes
// text by role from the desktop's font.
class Theme {
public:
    // The Qt style the user chose for this process: the value of -style NAME or -style=NAME (also
    // with two dashes) in argv, which must be read before the Qt application object takes it
    // out, or else QT_STYLE_OVERRIDE; empty when they chose none.
    static QString chosenStyle(int argc, const char* const* argv);

    // Gives app the look over the style named baseStyle, or over Fusion when baseStyle is empty
    // or names no style there is.
    static void apply(QApplication& app, const QString& baseStyle);

    // Gives app the look again over the style it is over now (Fusion at first): after the desktop
    // font or palette changed, recomputes the sizes and colours from them and changes nothing else.
    static void apply(QApplication& app);
};

} // namespace platform
