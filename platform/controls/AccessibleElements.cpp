// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/AccessibleElements.h"

#include "platform/controls/Button.h"
#include "platform/controls/NoticeAccessible.h"
#include "platform/controls/TextAccessible.h"
#include "platform/controls/TextBlock.h"
#include "platform/controls/ToggleAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDynamicPropertyChangeEvent>

namespace platform {

namespace {

QAccessibleInterface* elementInterface(const QString& className, QObject* object)
{
    const QString role = object ? object->property("role").toString() : QString();
    if (className == QLatin1String("platform::Button") && role == QLatin1String("inert"))
        return new NoticeAccessible(static_cast<Button*>(object));
    if (className == QLatin1String("platform::Button") && static_cast<Button*>(object)->isCheckable())
        return new ToggleAccessible(static_cast<Button*>(object));
    if (className == QLatin1String("platform::TextBlock") && (role == QLatin1String("title") || role == QLatin1String("heading")))
        return new TextAccessible(static_cast<TextBlock*>(object), QAccessible::Heading);
    // The program's window reads as a window (a frame), the way a desktop lists it.
    if (className == QLatin1String("platform::Window"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleElements()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&elementInterface);
}

} // namespace platform

namespace platform {

void refreshAccessibleElement(QObject* element, const QEvent* event)
{
    if (event->type() != QEvent::DynamicPropertyChange
        || static_cast<const QDynamicPropertyChangeEvent*>(event)->propertyName() != "role")
        return;
    // Qt makes an element's interface as soon as anything about it changes (its accessible name,
    // say), listening or not, and keeps it: made before markup gave the element its role, it is
    // dropped so that the next question sees the element afresh.
    if (QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(element))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(seen));
}

} // namespace platform
