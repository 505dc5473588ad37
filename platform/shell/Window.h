// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/UIElement.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QMimeData;

namespace platform {

class TabView;

// The application's one top-level window. It exists from Application::Start on, empty and hidden
// until the first launch activates it. It holds tabs (Tabs()), each with an element that fills
// it; Content is the element of the tab shown, so that a window with one tab reads as a window
// with one element.
class Window : public QWidget {
    Q_OBJECT
public:
    // The window of this process (null before Application::Start).
    static Window* Current();

    // The element of the tab shown, or null while there is no tab.
    UIElement* Content() const;
    // Replaces the element of the tab shown (the first tab when there is none yet); the old
    // element is destroyed once control is back in the event loop. Null takes the tab away.
    void Content(UIElement* content);
    // The window's tabs.
    TabView* Tabs() const { return tabs_; }

    // Shows the window and brings it to the front.
    void Activate();
    // True once Activate has been called.
    bool isActivated() const { return activated_; }

    // Whether a drag carries files of this computer (the window takes those, not the controls).
    static bool carriesLocalFiles(const QMimeData* data);
    // The local files data carries, in order.
    static QStringList localFilesOf(const QMimeData* data);

Q_SIGNALS:
    // Files of this computer were dropped on the window, in the order the drag listed them.
    void filesDropped(const QStringList& paths);

public:
    // Names the page shown, so that the window reads as "NAME — TITLE" to assistive technology
    // (its title alone when name is empty), following later changes of the title.
    void setPageName(const QString& name);

    // Gives the window the picture in the file at path as its icon, once it has first been
    // painted: reading and scaling the picture need not delay the first sight of the page.
    void setIconFile(const QString& path);

    // wanted, made smaller where needed to take at most 90% of each side of available (a
    // screen's available geometry, in the same device-independent pixels).
    static QSize fitting(QSize wanted, const QRect& available);

    ~Window() override;

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Accepts a drag of local files anywhere over the window.
    void dragEnterEvent(QDragEnterEvent* event) override;
    // Hands the dropped files to filesDropped.
    void dropEvent(QDropEvent* event) override;

private:
    friend class Application;
    Window();
    void updateAccessibleName();
    void fitToScreen();

    void nameCurrentPage();

    TabView* tabs_ = nullptr;
    bool activated_ = false;
    QString pageName_;
    QString iconFile_;
};

} // namespace platform
