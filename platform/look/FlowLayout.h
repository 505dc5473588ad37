// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLayout>
#include <QList>

namespace platform {

// Lays its items out left to right and starts a new row when the next item would not fit, so a
// row of buttons stacks on a narrow window instead of forcing it wider. Markup names it with
// <layout class="FlowLayout">.
class FlowLayout : public QLayout {
    Q_OBJECT
public:
    // A flow layout installed on parent (or, without a parent, one to be nested in another layout).
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    // Takes ownership of item and places it after the others.
    void addItem(QLayoutItem* item) override;
    // Number of items, hidden ones included.
    int count() const override;
    // The item at index, or null when out of range.
    QLayoutItem* itemAt(int index) const override;
    // Removes and returns the item at index (the caller owns it), or null when out of range.
    QLayoutItem* takeAt(int index) override;

    // Never grows in either direction beyond what its rows need.
    Qt::Orientations expandingDirections() const override;
    // Always true: the height depends on how many rows the width allows.
    bool hasHeightForWidth() const override;
    // The height the rows take at the given outer width.
    int heightForWidth(int width) const override;
    // One row of every visible item.
    QSize sizeHint() const override;
    // Wide enough for the widest single item, so that stacking is always possible.
    QSize minimumSize() const override;
    // Places the items in rows inside rect.
    void setGeometry(const QRect& rect) override;

private:
    int doLayout(const QRect& rect, bool apply) const;
    int horizontalGap() const;
    int verticalGap() const;

    QList<QLayoutItem*> items_;
};

} // namespace platform
