#include "Window.h"

#include "DialogOwner.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QUrl>
#include <QShortcut>
#include <QVBoxLayout>

namespace platform {

namespace {
Window* g_current = nullptr;
}

Window* Window::Current()
{
    return g_current;
}

Window::Window()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    resize(900, 640);
    setMinimumSize(480, 360);
    // Ctrl+Q goes the way of the window manager's close, so a page can still ask first.
    auto* quit = new QShortcut(QKeySequence::Quit, this);
    quit->setContext(Qt::ApplicationShortcut);
    connect(quit, &QShortcut::activated, this, &QWidget::close);
    setAcceptDrops(true);
    g_current = this;
    setDialogOwner(this);
}

Window::~Window()
{
    if (g_current == this) {
        g_current = nullptr;
        setDialogOwner(nullptr);
    }
}

UIElement* Window::Content() const
{
    return content_;
}

void Window::Content(UIElement* content)
{
    if (content == content_)
        return;
    if (content_) {
        layout()->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    content_ = content;
    if (content) {
        content->setParent(this);
        layout()->addWidget(content);
        content->show();
    }
}

void Window::Activate()
{
    activated_ = true;
    show();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

QStringList Window::localFilesOf(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

bool Window::carriesLocalFiles(const QMimeData* data)
{
    return !localFilesOf(data).isEmpty();
}

void Window::dragEnterEvent(QDragEnterEvent* event)
{
    if (carriesLocalFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Window::dropEvent(QDropEvent* event)
{
    const QStringList paths = localFilesOf(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT filesDropped(paths);
}

} // namespace platform
