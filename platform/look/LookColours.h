// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

namespace platform {

// The colours of the look, derived from a palette so that a light and a dark desktop both get
// readable text (4.5:1) and visible focus rings and control borders (3:1).
struct LookColours {
    QColor accent; // the fill of a primary command, readable under onAccent
    QColor onAccent; // text and icons on the accent
    QColor accentBorder; // the edge of a primary command against the window
    QColor focusRing; // the ring around the focused control, against the window and the text base
    QColor border; // the edge of a control against the window, its own fill and the text base
    QColor hover; // a button's fill under the pointer
    QColor pressed; // a button's fill while pressed or switched on
    QColor toolHover; // an image command's background under the pointer
    QColor toolPressed; // an image command's background while pressed or switched on
    QColor note; // the text and edge of a note ("inert" button), readable on the window
    QColor currentFill; // the marker of the page being shown
    QColor currentText; // text on that marker
    QColor cardBorder; // the quiet edge of a card of text

    // The look's colours for palette's active colour group.
    static LookColours of(const QPalette& palette);
    // palette with the accent and the placeholder text made readable against their backgrounds.
    static QPalette readable(QPalette palette);
};

} // namespace platform
