// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>

namespace platform {

// The close button of the tab shown, drawn as the style draws a tab's close indicator. Only the
// tab shown carries one: a button on every tab is a widget more to lay out and paint per tab each
// time the bar changes, which made opening into many tabs slower with every tab.
class TabCloseButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TabCloseButton(QWidget* parent = nullptr);

    // The size the style gives a tab's close indicator.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace platform
