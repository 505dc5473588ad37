// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/UIElement.h"
#include "platform/errors/FireAndForget.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QStackedWidget;
class QTabBar;

namespace platform {

class Frame;

// The tabs of the window: each tab holds one element (a Frame, as a rule) and shows it while the
// tab is current. The bar shows only while there are two tabs or more, so a window with one tab
// looks as if it had none. A tab holding a Frame is named after the page it shows (its window
// title) and tells the page's document path in its tooltip. Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+PgDown and Ctrl+PgUp switch tabs, Alt+1…9 go to a tab (Alt+9 the last), and the bar's tabs
// can be dragged into another order; Ctrl+W, the close button of the tab shown and a middle click
// close one.
class TabView : public QWidget {
    Q_OBJECT
public:
    explicit TabView(QWidget* parent = nullptr);
    ~TabView() override;

    // The number of tabs.
    int count() const;
    // The element of tab index, or null when there is no such tab.
    UIElement* contentAt(int index) const;
    // The tab that holds content, or -1.
    int indexOf(const QWidget* content) const;
    // The tab shown, -1 while there is none.
    int currentIndex() const;
    // The element of the tab shown, or null.
    UIElement* currentContent() const;
    // Shows tab index; an index out of range changes nothing.
    void setCurrentIndex(int index);
    // Shows the tab that holds content, if any.
    void setCurrentContent(const QWidget* content);

    // Adds a tab holding content at the end and returns its index; the tab shown stays.
    int addTab(UIElement* content);
    // Puts content in tab index in place of its element, which is destroyed once control is back
    // in the event loop.
    void replaceContent(int index, UIElement* content);
    // Takes tab index away at once; its element is destroyed once control is back in the event
    // loop. No question is asked (see closeTab).
    void removeTab(int index);

    // Closes the tab that holds content as the user does: the page its frame shows is asked
    // first (Page::ConfirmLeaveAsync) and stays when it says no. Closing the last tab closes the
    // window. Completes once the tab is gone or kept.
    FireAndForget closeTab(QPointer<QWidget> content);

    // The bar of the tabs (hidden while there is one tab).
    QTabBar* tabBar() const;

Q_SIGNALS:
    // The tab shown changed (-1: none).
    void currentChanged(int index);
    // A tab was added with content.
    void tabAdded(platform::UIElement* content);
    // The number of tabs changed.
    void countChanged(int count);
    // The title of the tab holding content changed, or its tab became the current one.
    void contentTitleChanged(platform::UIElement* content);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeCloseButton();
    void showContent(UIElement* next);
    static QWidget* firstControlOf(QWidget* content);
    void describe(UIElement* content);
    void follow(UIElement* content);
    void stepTab(int step);
    void goToTab(int number);
    void moveContent(int from, int to);

    QTabBar* bar_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    // Tab i shows contents_[i]; the bar's order and this list move together.
    QList<QPointer<UIElement>> contents_;
    QList<QPointer<Frame>> followed_;
    QAbstractButton* closeButton_ = nullptr;
    // The control that had the focus in each tab when another was shown.
    QHash<const QWidget*, QPointer<QWidget>> lastFocus_;
};

} // namespace platform
