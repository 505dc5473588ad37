#include "Window.h"

#include "DialogOwner.h"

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

} // namespace platform
