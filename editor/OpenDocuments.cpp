// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/OpenDocuments.h"

#include "editor/TypePage.h"

#include "platform/shell/Frame.h"
#include "platform/shell/TabView.h"
#include "platform/shell/Window.h"

namespace Orvel_2_5 {

// Walks the tabs of a window from first to last and collects the pages whose frame shows a
// TypePage; modified() narrows that list, and showTabOf() goes the other way, from a page to its
// tab. Nothing is cached, so each call reflects the tabs as they are at that moment and follows
// their order.
QList<TypePage*> OpenDocuments::editors(const platform::Window* window)
{
    if (!window)
        window = platform::Window::Current();
    QList<TypePage*> pages;
    if (!window)
        return pages;
    const platform::TabView* tabs = window->Tabs();
    for (int i = 0; i < tabs->count(); ++i) {
        // qobject_cast gives null for null as well as for another type, so an empty tab is passed
        // over too.
        auto* frame = qobject_cast<platform::Frame*>(tabs->contentAt(i));
        if (auto* page = frame ? qobject_cast<TypePage*>(frame->Content()) : nullptr)
            pages.append(page);
    }
    return pages;
}

QList<TypePage*> OpenDocuments::modified(const platform::Window* window)
{
    QList<TypePage*> pages = editors(window);
    pages.removeIf([](const TypePage* page) { return !page->isDocumentModified(); });
    return pages;
}

void OpenDocuments::showTabOf(TypePage* page)
{
    platform::Window* window = platform::Window::Current();
    if (page && window)
        window->Tabs()->setCurrentContent(page->Frame());
}

} // namespace Orvel_2_5
