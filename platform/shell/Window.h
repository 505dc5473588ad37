#pragma once

#include "UIElement.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QMimeData;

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

    // Whether a drag carries files of this computer (the window takes those, not the controls).
    static bool carriesLocalFiles(const QMimeData* data);
    // The local files data carries, in order.
    static QStringList localFilesOf(const QMimeData* data);

Q_SIGNALS:
    // Files of this computer were dropped on the window, in the order the drag listed them.
    void filesDropped(const QStringList& paths);

public:
    ~Window() override;

protected:
    // Accepts a drag of local files anywhere over the window.
    void dragEnterEvent(QDragEnterEvent* event) override;
    // Hands the dropped files to filesDropped.
    void dropEvent(QDropEvent* event) override;

private:
    friend class Application;
    Window();

    QPointer<UIElement> content_;
    bool activated_ = false;
};

} // namespace platform
