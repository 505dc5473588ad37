// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/TestSupport.h"

#include "platform/controls/Button.h"
#include "platform/shell/Frame.h"
#include "platform/controls/Image.h"
#include "platform/shell/Page.h"
#include "platform/controls/TextBlock.h"
#include "platform/shell/Window.h"
#include "pages/types/PageTypes.h"

#include <QApplication>
#include <QTest>

#include <stdexcept>
#include <string>
#include <vector>

// The pages of the program as the look and accessibility tests show them in its own window.
namespace shown_pages {

struct PageInfo {
    const char* name;
    platform::Type type;
    const char* className;
    std::vector<const char*> tabOrder; // the controls Tab visits, from the one focused on arrival
    const char* windowName; // what the window says to assistive technology on this page: the page's
                            // name, then the window's title
};

// The menu pages: one scrolling, centred column each.
inline const std::vector<PageInfo>& menuPages()
{
    static const std::vector<PageInfo> all {
        { "Login", &Orvel_2_5::PageTypes::Login, "Orvel_2_5::Login", { "SkipButtonLogin" }, "Welcome \u2014 Orvel 2.5" },
        { "MainMenu", &Orvel_2_5::PageTypes::MainOrv1Menu, "Orvel_2_5::MainOrv1Menu", { "NewFile1", "OpenFile", "ImportWord", "SettingsButton" },
          "Main menu \u2014 Orvel 2.5" },
        { "Settings", &Orvel_2_5::PageTypes::MainSettings1Menu, "Orvel_2_5::MainSettings1Menu", { "NewFile1", "UpdateButton", "AboutORVEL" },
          "Settings \u2014 Orvel 2.5" },
        { "Updates", &Orvel_2_5::PageTypes::Update1MenuBase, "Orvel_2_5::Update1MenuBase", { "NewFile1", "AboutORVEL", "GithubButton" },
          "Updates \u2014 Orvel 2.5" },
        { "About", &Orvel_2_5::PageTypes::AboutOrvel2, "Orvel_2_5::AboutOrvel2", { "NewFile1", "SettingsButton" }, "About Orvel \u2014 Orvel 2.5" },
    };
    return all;
}

// Every page, the editor's too.
inline const std::vector<PageInfo>& allPages()
{
    static const std::vector<PageInfo> all = [] {
        std::vector<PageInfo> pages = menuPages();
        pages.push_back({ "Editor", &Orvel_2_5::PageTypes::TypePage, "Orvel_2_5::TypePage",
                          { "Editor" }, "Untitled \u2014 Orvel 2.5" });
        return pages;
    }();
    return all;
}

inline const PageInfo& pageNamed(const QString& name)
{
    for (const PageInfo& p : allPages()) {
        if (name == QLatin1String(p.name))
            return p;
    }
    throw std::invalid_argument(name.toStdString());
}

inline const PageInfo& pageNamed(const char* name)
{
    return pageNamed(QString::fromLatin1(name));
}

inline platform::Window* window()
{
    return platform::Window::Current();
}

inline platform::Frame* rootFrame()
{
    return qobject_cast<platform::Frame*>(window()->Content());
}

inline const char* shownClass()
{
    platform::Page* page = rootFrame() ? rootFrame()->Content() : nullptr;
    return page ? page->metaObject()->className() : "(none)";
}

// Adds a data row for each page, named after it, with its name in the column "page".
inline void addPageRows(const std::vector<PageInfo>& pages)
{
    QTest::addColumn<QString>("page");
    for (const PageInfo& p : pages)
        QTest::newRow(p.name) << QString::fromLatin1(p.name);
}

// Shows the page in the program's window at the given size, active and laid out; a step that
// does not happen is a failure of the running test.
inline platform::Page* showPage(const PageInfo& info, QSize size = QSize(1000, 700))
{
    window()->resize(size);
    window()->Activate();
    QTest::qVerify(QTest::qWaitForWindowActive(window()), "the window is active", "", __FILE__, __LINE__);
    rootFrame()->Navigate(info.type);
    platform::Page* page = rootFrame()->Content();
    QTest::qVerify(qstrcmp(page->metaObject()->className(), info.className) == 0, "the page shown is the one asked for",
                   page->metaObject()->className(), __FILE__, __LINE__);
    // Layouts settle over a few event-loop turns (word wrap asks for height after width).
    QTest::qVerify(testing_support::waitUntil([&] { return window()->size() == size && page->isVisible(); }),
                   "the page is shown at the size", "", __FILE__, __LINE__);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    return page;
}

// The visible controls a person reads or presses on the page.
inline std::vector<QWidget*> controlsOf(platform::Page* page)
{
    std::vector<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const bool control = qobject_cast<platform::Button*>(w) || qobject_cast<platform::TextBlock*>(w)
            || qobject_cast<platform::Image*>(w);
        if (control && w->isVisible())
            controls.push_back(w);
    }
    return controls;
}

inline QRect inWindow(QWidget* w)
{
    return QRect(w->mapTo(window(), QPoint(0, 0)), w->size());
}

} // namespace shown_pages
