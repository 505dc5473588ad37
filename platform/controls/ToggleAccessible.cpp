// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/ToggleAccessible.h"

#include <QAbstractButton>

namespace platform {

ToggleAccessible::ToggleAccessible(QAbstractButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

QAbstractButton* ToggleAccessible::button() const
{
    // The cast needs no check: the constructor accepts nothing but a QAbstractButton, and that is
    // the widget the base class holds.
    return static_cast<QAbstractButton*>(widget());
}

QAccessible::State ToggleAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    s.pressed = button()->isDown();
    return s;
}

QString ToggleAccessible::text(QAccessible::Text t) const
{
    // Only the name falls back to the button's text; a description, or a name set on the widget,
    // comes from the base class.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return button()->text();
    return QAccessibleWidget::text(t);
}

QStringList ToggleAccessible::actionNames() const
{
    return QStringList { pressAction(), toggleAction() } + QAccessibleWidget::actionNames();
}

void ToggleAccessible::doAction(const QString& actionName)
{
    // While the widget is disabled every action is dropped here, the base class's own included.
    if (!widget()->isEnabled())
        return;
    if (actionName == pressAction() || actionName == toggleAction())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace platform
