#pragma once

#include "UIElement.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// The application's one top-level window. It exists from Application::Start on, empty and hidden
// until the first launch activates it; its content is a single element that fills it.
class Window : public QWidget {
    Q_OBJECT
public:
    // The window of this process (null before Application::Start).
    static Window* Current();

    // The element filling the window, or null.
    UIElement* Content() const;
    // Replaces the content; the old content is destroyed once control is back in the event loop.
    void Content(UIElement* content);

    // Shows the window and brings it to the front.
    void Activate();
    // True once Activate has been called.
    bool isActivated() const { return activated_; }

    ~Window() override;

private:
    friend class Application;
    Window();

    QPointer<UIElement> content_;
    bool activated_ = false;
};

} // namespace platform
