#include "Frame.h"

#include "Application.h"
#include "Error.h"
#include "Page.h"
#include "Window.h"
#include "XamlMetadata.h"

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
    if (shownIn && shownIn->Content() == this && m_content)
        shownIn->setPageName(m_content->windowTitle());
}

bool Frame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::WindowTitleChange)
        nameShownPage();
    return QWidget::eventFilter(watched, event);
}

Page* Frame::Content() const
{
    return m_content;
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

    if (Page* old = m_content) {
        layout()->removeWidget(old);
        old->hide();
        old->m_frame = nullptr;
        old->deleteLater();
    }
    m_content = page.release();
    m_content->m_frame = this;
    m_content->setParent(this);
    layout()->addWidget(m_content);
    m_content->show();
    m_content->installEventFilter(this);
    nameShownPage();
    // Put keyboard focus on the new page's first control, as if the user had just arrived there.
    // Found from the page itself: stepping on from wherever the old page left focus lands on a
    // different control depending on the page the user came from.
    if (isVisible()) {
        for (QWidget* w = m_content->nextInFocusChain(); w && w != m_content; w = w->nextInFocusChain()) {
            if (m_content->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(m_content)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }

    NavigationEventArgs args { sourcePageType, parameter };
    m_content->OnNavigatedTo(args);
    Q_EMIT navigated(m_content);
    return true;
}

} // namespace platform
