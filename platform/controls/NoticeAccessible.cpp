#include "NoticeAccessible.h"

#include <QAbstractButton>

namespace platform {

NoticeAccessible::NoticeAccessible(QAbstractButton* button)
    : QAccessibleWidget(button, QAccessible::StaticText)
{
}

QString NoticeAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    const QString name = widget()->accessibleName();
    if (!name.isEmpty())
        return name;
    QString shown = static_cast<const QAbstractButton*>(widget())->text();
    return shown.remove(QLatin1Char('&'));
}

QAccessible::State NoticeAccessible::state() const
{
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
