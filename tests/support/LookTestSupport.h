// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/look/Contrast.h"
#include "platform/look/Theme.h"

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QStyle>
#include <QStyleFactory>

#include <memory>
#include <ostream>
#include <vector>

namespace look_testing {

// A light desktop as Qt's own style shows it where no platform theme speaks.
inline QPalette lightDesktop()
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// A dark desktop, with the colours a GTK dark theme gives Qt: grey window, near-white text, a blue
// accent that is too light for white text on it and too dark to show as a ring on the window.
inline QPalette darkDesktop()
{
    QPalette p(QColor(0x35, 0x35, 0x35));
    const QColor text(0xee, 0xee, 0xec);
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x3b, 0x80, 0xe0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    p.setColor(QPalette::PlaceholderText, QColor(0xee, 0xee, 0xec, 0x60));
    p.setColor(QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Light, QColor(0x4a, 0x4a, 0x4a));
    p.setColor(QPalette::Midlight, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Dark, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Shadow, Qt::black);
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, QColor(0x91, 0x91, 0x91));
    return p;
}

struct Desktop {
    const char* name;
    QPalette (*palette)();
};

// How a test case of a desktop is named in failure messages.
inline void PrintTo(const Desktop& d, std::ostream* os)
{
    *os << d.name << " desktop";
}

inline const std::vector<Desktop>& desktops()
{
    static const std::vector<Desktop> all { { "Light", &lightDesktop }, { "Dark", &darkDesktop } };
    return all;
}

// Gives the application the desktop's palette and the look over it, as at start on that desktop.
inline void useDesktop(const QPalette& palette)
{
    QApplication::setPalette(palette);
    platform::Theme::apply(*qApp);
    // Widgets that exist already take the new palette from a posted event.
    QApplication::processEvents();
}

// The colour that covers most of area of image: the background there.
inline QColor background(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    QRgb best = 0;
    int bestCount = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int count = ++counts[image.pixel(x, y)];
            if (count > bestCount) {
                bestCount = count;
                best = image.pixel(x, y);
            }
        }
    }
    return QColor::fromRgb(best);
}

// The contrast of the most distinct colour drawn in area against area's background: for text,
// the colour of its strokes (anti-aliased edges lie between the two); 1 where nothing is drawn.
inline double drawnContrast(const QImage& image, const QRect& area)
{
    const QColor back = background(image, area);
    double best = 1;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, platform::Contrast::ratio(QColor::fromRgb(image.pixel(x, y)), back));
    }
    return best;
}

} // namespace look_testing
