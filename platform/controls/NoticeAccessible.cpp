// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/NoticeAccessible.h"

#include <QAbstractButton>

namespace platform {

NoticeAccessible::NoticeAccessible(QAbstractButton* button)
    : TextAccessible(button, QAccessible::StaticText)
{
}

QAccessible::State NoticeAccessible::state() const
{
    // Starting from the widget's own state keeps its other flags, such as invisible, correct; only
    // the three below are cleared.
    QAccessible::State s = QAccessibleWidget::state();
    s.disabled = false;
    s.focusable = false;
    s.focused = false;
    return s;
}

QStringList NoticeAccessible::actionNames() const
{
    return {};
}

} // namespace platform
