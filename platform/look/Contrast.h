// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace platform {

// Contrast between colours as the web's accessibility guidelines measure it (relative luminance
// of sRGB), and the smallest change of a colour that reaches a given contrast.
class Contrast {
public:
    // The relative luminance of colour, from 0 (black) to 1 (white); alpha is ignored.
    static double luminance(const QColor& colour);
    // The contrast ratio of two opaque colours, from 1 (equal) to 21 (black on white).
    static double ratio(const QColor& a, const QColor& b);
    // colour itself when it already stands out from against by ratio; otherwise colour moved
    // towards black or white, whichever leaves more room, just far enough (or all the way).
    static QColor atLeast(const QColor& colour, const QColor& against, double ratio);
    // a weighted towards b: amount 0 gives a, 1 gives b.
    static QColor mixed(const QColor& a, const QColor& b, double amount);
};

} // namespace platform
