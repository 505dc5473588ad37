// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace platform {

// How assistive technology sees an element that is read rather than used — a page's title or
// heading (role Heading), a note (role StaticText): by its accessible name when it has one, by
// the text it shows otherwise.
class TextAccessible : public QAccessibleWidget {
public:
    TextAccessible(QWidget* element, QAccessible::Role role);

    // The accessible name when one is set, else the label's or button's text (without its
    // mnemonic marks).
    QString text(QAccessible::Text t) const override;
};

} // namespace platform
