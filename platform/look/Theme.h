// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace platform {

// The application's look: the desktop's own palette, light or dark (its accent and placeholder
// text made readable where the desktop's are not), and the look's style over Fusion, which sizes
// text by role from the desktop's font.
class Theme {
public:
    // Gives app the look. Applying it again, after the desktop font or palette changed, recomputes
    // the sizes and colours from them and changes nothing else.
    static void apply(QApplication& app);
};

} // namespace platform
