// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors/Event.h"
#include "platform/errors/EventArgs.h"

#include <QToolButton>

namespace platform {

// A picture that reacts to a tap (a click, or Space/Enter when it has keyboard focus).
// It is a flat tool button so that it can be reached with Tab and read by screen readers.
class Image : public QToolButton {
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);

    Event<TappedRoutedEventArgs> Tapped;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
