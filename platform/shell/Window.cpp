// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/Window.h"

#include "platform/controls/DialogOwner.h"
#include "platform/look/PictureIconEngine.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"
#include "platform/shell/TabView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {
// Runs the top-level window around a TabView: new content goes into the tab shown, a change of tab
// comes back as the window's accessible name, and dropped local files leave as a signal. The first
// Activate fits the window to its screen. The icon waits for the first exposure: event puts a
// filter on the native window, and eventFilter takes it off again and queues the icon. g_current
// names the window built last and is null once that one is destroyed.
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
    tabs_ = new TabView(this);
    layout->addWidget(tabs_);
    connect(tabs_, &TabView::currentChanged, this, &Window::nameCurrentPage);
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
    // A window destroyed after a newer one was built must leave the newer one registered, so only
    // the current one clears the pointer and the dialog owner.
    if (g_current == this) {
        g_current = nullptr;
        setDialogOwner(nullptr);
    }
}

UIElement* Window::Content() const
{
    return tabs_->currentContent();
}

void Window::Content(UIElement* content)
{
    const int current = tabs_->currentIndex();
    // Setting the element already shown must stop here, since replaceContent would destroy the
    // very element it is given. Null with no tab ends here too.
    if (content == tabs_->currentContent())
        return;
    if (!content) {
        tabs_->removeTab(current);
        return;
    }
    if (current < 0) {
        // addTab leaves the tab shown as it is, so the new tab has to be made current explicitly.
        tabs_->setCurrentIndex(tabs_->addTab(content));
        content->show();
        return;
    }
    tabs_->replaceContent(current, content);
    content->show();
}

void Window::nameCurrentPage()
{
    auto* frame = qobject_cast<Frame*>(Content());
    setPageName(frame && frame->Content() ? frame->Content()->windowTitle() : QString());
}

void Window::Activate()
{
    // The first time only: after that the size is the user's.
    if (!activated_)
        fitToScreen();
    activated_ = true;
    show();
    // Clears only the minimized bit, so a maximized window comes back maximized.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

QSize Window::fitting(QSize wanted, const QRect& available)
{
    if (available.isEmpty())
        return wanted;
    // Whole-number arithmetic, rounding down: an available area of 800 x 600 allows 720 x 540, so
    // a wanted 900 x 640 becomes 720 x 540 while 480 x 360 stays as it is.
    const int width = available.width() * 9 / 10;
    const int height = available.height() * 9 / 10;
    return QSize(std::min(wanted.width(), width), std::min(wanted.height(), height));
}

void Window::fitToScreen()
{
    const QScreen* shown = screen();
    if (!shown)
        return;
    const QRect available = shown->availableGeometry();
    // A small screen at a large scale may not even have room for the usual smallest window.
    setMinimumSize(fitting(minimumSize(), available));
    // Must follow the smaller minimum, which bounds resize: with 500 x 380 available the limit is
    // 450 x 342, and the old minimum would hold the window at 480 x 360.
    resize(fitting(size(), available));
}

void Window::setPageName(const QString& name)
{
    pageName_ = name;
    updateAccessibleName();
}

namespace {

// A picture drawn at build time when path names one (no SVG renderer is loaded for it), else the file.
QIcon iconOf(const QString& path)
{
    const QIcon picture = PictureIconEngine::icon(path);
    return picture.isNull() ? QIcon(path) : picture;
}

} // namespace

void Window::setIconFile(const QString& path)
{
    iconFile_ = path;
    // Before the window is shown only the path is kept, for the filter set up in event to use.
    if (activated_ && isVisible())
        setWindowIcon(iconOf(path));
}

bool Window::event(QEvent* event)
{
    // The native window exists from the first show on; its first exposure paints the page.
    if (event->type() == QEvent::Show && !iconFile_.isEmpty() && windowIcon().isNull() && windowHandle())
        windowHandle()->installEventFilter(this);
    return QWidget::event(event);
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    // Expose events also arrive when the window stops being visible; isExposed tells the two
    // apart.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        // After the paint this exposure starts.
        QTimer::singleShot(0, this, [this] {
            // setIconFile may have set an icon since this was queued; that one stays.
            if (windowIcon().isNull())
                setWindowIcon(iconOf(iconFile_));
        });
    }
    return QWidget::eventFilter(watched, event);
}

void Window::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange)
        updateAccessibleName();
}

void Window::updateAccessibleName()
{
    const QString title = windowTitle();
    // A title that already begins with the page name is not given it twice: page "Notes" with
    // title "Notes - Editor" reads as the title alone, with title "Editor" as both joined by a
    // dash.
    if (pageName_.isEmpty() || title.startsWith(pageName_))
        setAccessibleName(title);
    else
        setAccessibleName(pageName_ + QStringLiteral(" \u2014 ") + title);
}

QStringList Window::localFilesOf(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    // Other URLs are skipped, so a mixed drag is accepted for its local files alone.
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
