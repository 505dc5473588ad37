// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/Frame.h"

#include "platform/shell/Application.h"
#include "platform/errors/Error.h"
#include "platform/shell/Page.h"
#include "platform/shell/Window.h"
#include "platform/shell/XamlMetadata.h"

#include <QEvent>
#include <QVBoxLayout>

#include <memory>

namespace platform {

Frame::Frame()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

Frame::~Frame() = default;

void Frame::nameShownPage()
{
    // Only the window's own frame speaks for the window.
    auto* shownIn = Window::Current();
    if (shownIn && shownIn->Content() == this && content_)
        shownIn->setPageName(content_->windowTitle());
}

bool Frame::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: a page sends its last events while it is destroyed, when content_ may no
    // longer be read as a Page.
    if (event->type() == QEvent::WindowTitleChange && watched == content_) {
        nameShownPage();
        if (!navigating_)
            Q_EMIT shownPageChanged();
    }
    return QWidget::eventFilter(watched, event);
}

Page* Frame::Content() const
{
    return content_;
}

bool Frame::Navigate(Type sourcePageType)
{
    return Navigate(sourcePageType, QVariant());
}

namespace {

std::unique_ptr<Page> createPage(Type type)
{
    if (!type)
        throw ArgumentError(QStringLiteral("No page type given"));
    auto* provider = dynamic_cast<IXamlMetadataProvider*>(Application::Current());
    if (!provider)
        throw Error(QStringLiteral("The application provides no type metadata"));
    IXamlType* xamlType = provider->GetXamlType(type);
    if (!xamlType || !xamlType->IsConstructible())
        throw Error(QStringLiteral("%1 is not a page type of this application").arg(type->FullName()));
    std::unique_ptr<QObject> object(xamlType->ActivateInstance());
    auto* page = qobject_cast<Page*>(object.get());
    if (!page)
        throw InvalidCastError(QStringLiteral("%1 is not a page").arg(type->FullName()));
    object.release();
    return std::unique_ptr<Page>(page);
}

} // namespace

bool Frame::Navigate(Type sourcePageType, const QVariant& parameter)
{
    std::unique_ptr<Page> page;
    QString failure;
    try {
        page = createPage(sourcePageType);
    } catch (...) {
        failure = messageOf(std::current_exception());
    }
    if (!page) {
        NavigationFailedEventArgs e { sourcePageType, failure, false };
        NavigationFailed.raise(this, e);
        if (!e.Handled)
            throw Error(QStringLiteral("Navigation to %1 failed: %2")
                            .arg(sourcePageType ? sourcePageType->FullName() : QStringLiteral("(none)"), failure));
        return false;
    }

    if (Page* old = content_) {
        layout()->removeWidget(old);
        old->hide();
        old->frame_ = nullptr;
        old->deleteLater();
    }
    content_ = page.release();
    content_->frame_ = this;
    content_->setParent(this);
    layout()->addWidget(content_);
    content_->show();
    content_->installEventFilter(this);
    connect(content_, &Page::documentPathChanged, this, [this, page = content_.data()] {
        if (page == content_ && !navigating_)
            Q_EMIT shownPageChanged();
    });
    nameShownPage();
    // Put keyboard focus on the new page's first control, as if the user had just arrived there.
    // Found from the page itself: stepping on from wherever the old page left focus lands on a
    // different control depending on the page the user came from.
    if (isVisible()) {
        for (QWidget* w = content_->nextInFocusChain(); w && w != content_; w = w->nextInFocusChain()) {
            if (content_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(content_)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }

    NavigationEventArgs args { sourcePageType, parameter };
    // What the page sets about itself as it is shown is told once, after it.
    navigating_ = true;
    try {
        content_->OnNavigatedTo(args);
    } catch (...) {
        navigating_ = false;
        throw;
    }
    navigating_ = false;
    Q_EMIT navigated(content_);
    Q_EMIT shownPageChanged();
    return true;
}

} // namespace platform
