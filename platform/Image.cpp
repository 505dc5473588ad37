/*
 * Makes a flat, icon-only tool button act as a tappable picture, raising Tapped through dispatch
 * for each click, whether from mouse or keyboard.
 */
#include "Image.h"

#include "ErrorReporter.h"

namespace platform {

Image::Image(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(32, 32));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, [this] {
        dispatch([this] {
            TappedRoutedEventArgs e;
            Tapped.raise(this, e);
        });
    });
}

} // namespace platform
