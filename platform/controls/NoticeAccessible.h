// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/TextAccessible.h"

class QAbstractButton;

namespace platform {

// How assistive technology sees a note drawn as a button that does nothing (role "inert"):
// as static text that reads its name, offers no action and takes no focus, never as an
// unavailable button.
class NoticeAccessible : public TextAccessible {
public:
    explicit NoticeAccessible(QAbstractButton* button);

    // Neither disabled nor focusable, whatever the button's own state.
    QAccessible::State state() const override;
    // None: a note has nothing to press.
    QStringList actionNames() const override;
};

} // namespace platform
