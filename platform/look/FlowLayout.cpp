// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/FlowLayout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace platform {

// Arranges items in rows that wrap at the available width. doLayout() does the work for both
// questions Qt asks: heightForWidth() runs it without moving anything, and setGeometry() runs it
// to place the items, so the measured and the placed rows follow the same rules. Empty items, such
// as hidden widgets, take no space or gap. The layout owns the items in items_ until takeAt()
// hands them out.
FlowLayout::FlowLayout(QWidget* parent)
    : QLayout(parent)
{
}

FlowLayout::~FlowLayout()
{
    // takeAt() returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return int(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // The height of 0 does not matter: rows wrap by width alone.
    return doLayout(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    int visible = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++visible;
    }
    // Gaps lie only between items: three items 80 wide with a gap of 6 need 240 + 12 = 252, before
    // margins.
    if (visible > 1)
        width += (visible - 1) * horizontalGap();
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem* item : items_) {
        // Takes the largest width and the largest height separately, not the height of stacked
        // rows, which heightForWidth() reports.
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

// Spacing set in markup wins; otherwise the style's own spacing between buttons is used, so the
// rows look like any other button row of the desktop.
int FlowLayout::horizontalGap() const
{
    if (spacing() >= 0)
        return spacing();
    // Without a parent widget there is no style to ask, hence the fixed 6 pixels.
    const QWidget* owner = parentWidget();
    return owner ? owner->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner) : 6;
}

int FlowLayout::verticalGap() const
{
    if (spacing() >= 0)
        return spacing();
    const QWidget* owner = parentWidget();
    return owner ? owner->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, owner) : 6;
}

int FlowLayout::doLayout(const QRect& rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const int hGap = horizontalGap();
    const int vGap = verticalGap();

    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    bool rowEmpty = true;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        // An item wider than the area gets the whole row rather than spilling out of it.
        QSize size = item->sizeHint().boundedTo(item->maximumSize()).expandedTo(item->minimumSize());
        // The cap gives way to the item's own minimum width, so an item that cannot shrink may
        // still be wider than the area.
        size.setWidth(std::min(size.width(), std::max(area.width(), item->minimumSize().width())));
        // QRect::right() is x + width - 1, hence the + 1: in an area 100 wide at x = 0, items of
        // 47 and 47 with a gap of 6 end at 100 and share a row. The first item of a row never
        // wraps, which avoids blank rows.
        if (!rowEmpty && x + size.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + vGap;
            rowHeight = 0;
            rowEmpty = true;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + hGap;
        rowHeight = std::max(rowHeight, size.height());
        rowEmpty = false;
    }
    // y already includes the top margin, and no gap follows the last row, so only the bottom
    // margin is added.
    return y + rowHeight - rect.y() + m.bottom();
}

} // namespace platform
