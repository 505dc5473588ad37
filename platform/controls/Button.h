// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors/Event.h"
#include "platform/errors/EventArgs.h"

#include <QPushButton>

namespace platform {

// A push button; Click is raised for mouse clicks and for Space/Enter when it has focus.
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);

    Event<RoutedEventArgs> Click;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
