// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/Contrast.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Measures contrast between colours and shifts a colour until it reaches a wanted ratio. ratio()
// compares two luminances, each a weighted sum of linearised channels; atLeast() searches over
// mixed() for a blend that passes.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double Contrast::luminance(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double Contrast::ratio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21; taking max and min makes the order of the
    // arguments irrelevant.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Contrast::mixed(const QColor& a, const QColor& b, double amount)
{
    amount = std::clamp(amount, 0.0, 1.0);
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    return QColor::fromRgbF(float(x.redF() + (y.redF() - x.redF()) * amount), float(x.greenF() + (y.greenF() - x.greenF()) * amount),
                            float(x.blueF() + (y.blueF() - x.blueF()) * amount), float(x.alphaF() + (y.alphaF() - x.alphaF()) * amount));
}

QColor Contrast::atLeast(const QColor& colour, const QColor& against, double wanted)
{
    // A little above the goal, so that rounding to 8-bit channels never lands just below it.
    const double goal = wanted + 0.05;
    if (ratio(colour, against) >= goal)
        return colour;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor extreme = ratio(black, against) >= ratio(white, against) ? black : white;
    // Even the better extreme falls short, so there is nothing to search for.
    if (ratio(extreme, against) < goal)
        return extreme;
    // Throughout the search, low is a blend that misses the goal and high one that meets it; 20
    // halvings bring them within about a millionth.
    double low = 0;
    double high = 1;
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        if (ratio(mixed(colour, extreme, middle), against) >= goal)
            high = middle;
        else
            low = middle;
    }
    QColor result = mixed(colour, extreme, high);
    // mixed() also blended alpha towards the opaque extreme, so the original is put back.
    result.setAlpha(colour.alpha());
    return result;
}

} // namespace platform
