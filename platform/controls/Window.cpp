#include "Window.h"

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
}

Window::~Window()
{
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
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (content) {
        content->setParent(this);
        layout()->addWidget(content);
        content->show();
    }
}

void Window::Activate()
{
    m_activated = true;
    show();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

} // namespace platform
