/*
 * Turns Qt's clicked signal into a Click event, raised inside dispatch with new arguments for each
 * click.
 */
#include "Button.h"

#include "ErrorReporter.h"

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

} // namespace platform
