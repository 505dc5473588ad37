// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/TabView.h"

#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"
#include "platform/shell/TabCloseButton.h"

#include <QCoreApplication>
#include <QAccessible>
#include <QDir>
#include <QEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace platform {

TabView::TabView(QWidget* parent)
    : QWidget(parent)
    , bar_(new QTabBar(this))
    , stack_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("Tabs"));
    bar_->setObjectName(QStringLiteral("TabBar"));
    bar_->setAccessibleName(QCoreApplication::translate("TabView", "Documents"));
    // The documents' names in the body text's font (the look sizes it from the desktop font).
    bar_->setProperty("role", QStringLiteral("body"));
    bar_->setAutoHide(true);
    bar_->setMovable(true);
    bar_->setDocumentMode(true);
    bar_->setExpanding(false);
    bar_->setElideMode(Qt::ElideMiddle);
    bar_->setUsesScrollButtons(true);
    // The bar is a stop of its own on the way to the page, as the peers have it.
    bar_->setFocusPolicy(Qt::TabFocus);
    bar_->installEventFilter(this);
    stack_->setObjectName(QStringLiteral("TabPages"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(stack_, 1);

    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index < contents_.size() && contents_[index])
            showContent(contents_[index]);
        Q_EMIT currentChanged(index);
    });
    connect(bar_, &QTabBar::tabMoved, this, &TabView::moveContent);
    // One close button, on the tab shown (see TabCloseButton).
    closeButton_ = new TabCloseButton(bar_);
    closeButton_->hide();
    connect(closeButton_, &QAbstractButton::clicked, this, [this] { closeTab(currentContent()); });
    connect(bar_, &QTabBar::currentChanged, this, &TabView::placeCloseButton);

    const auto shortcut = [this](const QKeySequence& keys, auto action) {
        auto* key = new QShortcut(keys, this);
        // Wherever the focus is inside the window's content, page or bar.
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { stepTab(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { stepTab(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] { stepTab(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { stepTab(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { stepTab(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { closeTab(currentContent()); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), [this] { closeTab(currentContent()); });
    for (int number = 1; number <= 9; ++number)
        shortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + number)), [this, number] { goToTab(number); });
}

TabView::~TabView() = default;

int TabView::count() const
{
    return int(contents_.size());
}

UIElement* TabView::contentAt(int index) const
{
    return index >= 0 && index < contents_.size() ? contents_[index].data() : nullptr;
}

int TabView::indexOf(const QWidget* content) const
{
    if (!content)
        return -1;
    for (int i = 0; i < contents_.size(); ++i) {
        if (contents_[i] == content)
            return i;
    }
    return -1;
}

int TabView::currentIndex() const
{
    return bar_->currentIndex();
}

UIElement* TabView::currentContent() const
{
    return contentAt(currentIndex());
}

void TabView::setCurrentIndex(int index)
{
    if (index >= 0 && index < count())
        bar_->setCurrentIndex(index);
}

void TabView::setCurrentContent(const QWidget* content)
{
    setCurrentIndex(indexOf(content));
}

QTabBar* TabView::tabBar() const
{
    return bar_;
}

int TabView::addTab(UIElement* content)
{
    contents_.append(content);
    stack_->addWidget(content);
    // The bar measures its labels as a tab goes in: in the font the look gives it, not Qt's own.
    bar_->ensurePolished();
    const int index = bar_->addTab(QString());
    follow(content);
    describe(content);
    Q_EMIT tabAdded(content);
    Q_EMIT countChanged(count());
    return index;
}

void TabView::replaceContent(int index, UIElement* content)
{
    if (index < 0 || index >= count() || contents_[index] == content)
        return;
    if (UIElement* old = contents_[index]) {
        stack_->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    contents_[index] = content;
    stack_->insertWidget(index, content);
    if (index == currentIndex())
        showContent(content);
    follow(content);
    describe(content);
    Q_EMIT tabAdded(content);
    if (index == currentIndex())
        Q_EMIT currentChanged(index);
}

void TabView::removeTab(int index)
{
    if (index < 0 || index >= count())
        return;
    const QPointer<UIElement> old = contents_.takeAt(index);
    lastFocus_.remove(old.data());
    if (old) {
        stack_->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    // The bar destroys the buttons of the tab it takes away; the close button moves on instead.
    if (bar_->tabButton(index, QTabBar::RightSide) == closeButton_) {
        bar_->setTabButton(index, QTabBar::RightSide, nullptr);
        closeButton_->hide();
    }
    // The bar then shows a neighbour, and the stack follows it through currentChanged.
    bar_->removeTab(index);
    // Qt's accessible tab bar keeps the interfaces of its tabs by index, so a tab taken away would
    // stay behind as an empty page tab where the scroll buttons are: it is made afresh instead.
    if (QAccessibleInterface* stale = QAccessible::queryAccessibleInterface(bar_))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(stale));
    if (count() == 0)
        Q_EMIT currentChanged(-1);
    Q_EMIT countChanged(count());
}

FireAndForget TabView::closeTab(QPointer<QWidget> content)
{
    const QPointer<TabView> self(this);
    if (indexOf(content) < 0)
        co_return;
    if (auto* frame = qobject_cast<Frame*>(content.data())) {
        if (Page* page = frame->Content()) {
            // The question is about this tab: it is the one to see while it is asked.
            setCurrentContent(frame);
            const bool mayGo = co_await page->ConfirmLeaveAsync();
            if (!mayGo || !self)
                co_return;
        }
    }
    const int index = indexOf(content);
    if (index < 0)
        co_return;
    removeTab(index);
    if (count() == 0) {
        if (QWidget* shownIn = window(); shownIn && shownIn != this)
            shownIn->close();
    }
}

void TabView::placeCloseButton()
{
    const int shown = bar_->currentIndex();
    for (int i = 0; i < bar_->count(); ++i) {
        if (i != shown && bar_->tabButton(i, QTabBar::RightSide) == closeButton_)
            bar_->setTabButton(i, QTabBar::RightSide, nullptr);
    }
    if (shown >= 0 && bar_->tabButton(shown, QTabBar::RightSide) != closeButton_)
        bar_->setTabButton(shown, QTabBar::RightSide, closeButton_);
}

void TabView::showContent(UIElement* next)
{
    QWidget* previous = stack_->currentWidget();
    QWidget* focus = window()->focusWidget();
    // A stack whose shown element held the focus looks for the next control by walking the whole
    // window's focus chain, through the controls of every tab. Each tab keeps its own focus
    // instead: the control it last had comes back with it.
    const bool focusLeaves = focus && previous && previous != next && previous->isAncestorOf(focus);
    if (focusLeaves) {
        lastFocus_.insert(previous, focus);
        focus->clearFocus();
    }
    stack_->setCurrentWidget(next);
    if (focusLeaves) {
        QWidget* target = lastFocus_.value(next);
        if (!target || !next->isAncestorOf(target) || !target->isEnabled())
            target = firstControlOf(next);
        target->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* TabView::firstControlOf(QWidget* content)
{
    // A page's controls follow it in the focus chain; the first that takes Tab is the one.
    for (QWidget* w = content->nextInFocusChain(); w && w != content && content->isAncestorOf(w); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(content))
            return w;
    }
    return content;
}

void TabView::follow(UIElement* content)
{
    auto* frame = qobject_cast<Frame*>(content);
    // A frame put back into a tab is followed once.
    if (!frame || followed_.contains(frame))
        return;
    followed_.removeAll(nullptr);
    followed_.append(frame);
    connect(frame, &Frame::shownPageChanged, this, [this, frame] { describe(frame); });
}

void TabView::describe(UIElement* content)
{
    const int index = indexOf(content);
    if (index < 0)
        return;
    QString title = content->windowTitle();
    QString path;
    if (auto* frame = qobject_cast<Frame*>(content)) {
        if (Page* page = frame->Content()) {
            title = page->windowTitle();
            path = page->documentPath();
        }
    }
    // Each new text lays every tab of the bar out again: only a change is worth that.
    if (bar_->tabText(index) != title) {
        bar_->setTabText(index, title);
        bar_->setAccessibleTabName(index, title);
    }
    // The tooltip says where the document is; a page without one is named by its title.
    bar_->setTabToolTip(index, path.isEmpty() ? title : QDir::toNativeSeparators(path));
    Q_EMIT contentTitleChanged(content);
}

void TabView::stepTab(int step)
{
    if (count() < 2)
        return;
    setCurrentIndex((currentIndex() + step + count()) % count());
}

void TabView::goToTab(int number)
{
    // As in the browsers and the peers: Alt+9 is the last tab however many there are.
    if (number == 9)
        setCurrentIndex(count() - 1);
    else
        setCurrentIndex(number - 1);
}

void TabView::moveContent(int from, int to)
{
    if (from < 0 || to < 0 || from >= count() || to >= count())
        return;
    contents_.move(from, to);
}

bool TabView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bar_ && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::MiddleButton) {
            const int index = bar_->tabAt(mouse->position().toPoint());
            if (index >= 0) {
                closeTab(contentAt(index));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
