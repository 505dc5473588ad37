/*
 * Shows one content widget at a time, filling a top-level window, and turns dropped local files
 * into the filesDropped signal. Constructing a window makes it the current one, and Content()
 * swaps what its layout holds. A drag is accepted and a drop read through the same list of local
 * paths, so both agree on what counts as a file.
 */
#include "Window.h"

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
}

Window::~Window()
{
    // A newer window may have taken the place: with A built, then B, destroying A must leave B
    // current.
    if (g_current == this)
        g_current = nullptr;
}

UIElement* Window::Content() const
{
    return m_content;
}

void Window::Content(UIElement* content)
{
    if (content == m_content)
        return;
    if (m_content) {
        layout()->removeWidget(m_content);
        // Deletion waits for the event loop, so code of the old content that is still running can
        // finish; hiding it keeps it from showing until then.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (content) {
        content->setParent(this);
        layout()->addWidget(content);
        // setParent() hides a widget, so it has to be shown again.
        content->show();
    }
}

void Window::Activate()
{
    m_activated = true;
    show();
    // Clears only the minimized bit, so a maximized window stays maximized.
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
        // Other URLs are skipped: a web link dropped with two files gives two paths.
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
