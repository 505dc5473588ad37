// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/Button.h"

#include "platform/controls/AccessibleElements.h"
#include "platform/errors/ErrorReporter.h"

#include <QKeyEvent>

namespace platform {

Button::Button(QWidget* parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this] {
        dispatch([this] {
            RoutedEventArgs e;
            Click.raise(this, e);
        });
    });
}

// QPushButton takes Return and Enter only as a dialog's default button; a focused button on a page
// is pressed with them just as with Space.
void Button::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

bool Button::event(QEvent* event)
{
    refreshAccessibleElement(this, event);
    return QPushButton::event(event);
}

} // namespace platform
