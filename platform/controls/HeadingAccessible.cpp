/*
 * Presents a label to assistive technology as a heading, named by its accessible name or else its
 * text; other queries keep QAccessibleWidget's answers.
 */
#include "HeadingAccessible.h"

#include <QLabel>

namespace platform {

HeadingAccessible::HeadingAccessible(QLabel* label)
    : QAccessibleWidget(label, QAccessible::Heading)
{
}

QString HeadingAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    const QString name = widget()->accessibleName();
    return name.isEmpty() ? static_cast<const QLabel*>(widget())->text() : name;
}

} // namespace platform
