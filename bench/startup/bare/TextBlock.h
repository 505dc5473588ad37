// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The markup's text element as a plain Qt label, for the forms the navigation benchmark compiles
// with uic (the headers of this folder stand in for the platform's controls).

#include <QLabel>

namespace bare {
// Text as the platform's TextBlock shows it (wrapped, selectable), which is where most of a page's
// cost lies; without it, the plainest labels Qt has.
inline bool selectableText = false;
}

// A label, wrapped and selectable while bare::selectableText is set.
class TextBlock : public QLabel {
public:
    explicit TextBlock(QWidget* parent = nullptr)
        : QLabel(parent)
    {
        if (bare::selectableText) {
            setWordWrap(true);
            setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        }
    }
};
