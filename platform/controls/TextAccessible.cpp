// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TextAccessible.h"

#include <QAbstractButton>
#include <QLabel>

namespace platform {

TextAccessible::TextAccessible(QWidget* element, QAccessible::Role role)
    : QAccessibleWidget(element, role)
{
}

QString TextAccessible::text(QAccessible::Text t) const
{
    // Descriptions, values and other texts keep QAccessibleWidget's answer.
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    const QString name = widget()->accessibleName();
    if (!name.isEmpty())
        return name;
    if (const auto* label = qobject_cast<const QLabel*>(widget()))
        return label->text();
    // A button showing "&Save" reads as "Save"; an accessible name, returned above, is not
    // stripped.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget()))
        return QString(button->text()).remove(QLatin1Char('&'));
    // Reached by an unnamed element that is neither a label nor a button.
    return {};
}

} // namespace platform
