// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/TabCloseButton.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

namespace platform {

// Draws a tab's close mark through the current style and takes its size from that style too, so
// the button matches the style's own indicator. Hover and press are read from the widget while
// painting; entering and leaving only ask for a repaint.
TabCloseButton::TabCloseButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("TabCloseButton"));
    // Keyboard users close with Ctrl+W; Tab goes from the bar straight to the page.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAccessibleName(QCoreApplication::translate("TabCloseButton", "Close tab"));
    setToolTip(QCoreApplication::translate("TabCloseButton", "Close tab (Ctrl+W)"));
    resize(sizeHint());
}

QSize TabCloseButton::sizeHint() const
{
    // Polishing can change the style or font in effect, so it has to come before the metrics are
    // read.
    ensurePolished();
    const int width = style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this);
    const int height = style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, this);
    return QSize(width, height);
}

void TabCloseButton::enterEvent(QEnterEvent* event)
{
    // A disabled button is never drawn raised, so hovering it needs no repaint.
    if (isEnabled())
        update();
    QAbstractButton::enterEvent(event);
}

void TabCloseButton::leaveEvent(QEvent* event)
{
    if (isEnabled())
        update();
    QAbstractButton::leaveEvent(event);
}

void TabCloseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_AutoRaise;
    // Raised stands for hovered but not pressed: pressing a hovered button swaps Raised for
    // Sunken, while AutoRaise stays set throughout.
    if (isEnabled() && underMouse() && !isChecked() && !isDown())
        option.state |= QStyle::State_Raised;
    if (isChecked())
        option.state |= QStyle::State_On;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    // The bar's tab under the button is the shown one.
    option.state |= QStyle::State_Selected;
    style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, this);
}

} // namespace platform
