// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/Image.h"

#include "platform/errors/ErrorReporter.h"

#include <QKeyEvent>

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

// QToolButton answers Space only; a focused image is tapped with Return and Enter as well.
void Image::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

} // namespace platform
