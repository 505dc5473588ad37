// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors/Event.h"
#include "platform/errors/EventArgs.h"

#include <QLabel>

namespace platform {

// A block of read-only text whose text the user can select and copy, from the first press on it
// (it takes focus only then). SelectionChanged is raised whenever the selected range changes.
class TextBlock : public QLabel {
    Q_OBJECT
public:
    explicit TextBlock(QWidget* parent = nullptr);

    Event<RoutedEventArgs> SelectionChanged;

    // True once a press has made the text selectable (and the block focusable by click).
    bool isSelectable() const;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void checkSelection();

    int selectionStart_ = -1;
    QString selected_;
};

} // namespace platform
