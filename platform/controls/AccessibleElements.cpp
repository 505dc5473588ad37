#include "AccessibleElements.h"

#include "Button.h"
#include "HeadingAccessible.h"
#include "NoticeAccessible.h"
#include "TextBlock.h"

#include <QAccessible>

namespace platform {

namespace {

QAccessibleInterface* elementInterface(const QString& className, QObject* object)
{
    const QString role = object ? object->property("role").toString() : QString();
    if (className == QLatin1String("platform::Button") && role == QLatin1String("inert"))
        return new NoticeAccessible(static_cast<Button*>(object));
    if (className == QLatin1String("platform::TextBlock") && (role == QLatin1String("title") || role == QLatin1String("heading")))
        return new HeadingAccessible(static_cast<TextBlock*>(object));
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
