// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors/Event.h"
#include "platform/errors/EventArgs.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QMargins>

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

    // As QLabel's, remembered for each width until the text or anything it is laid out by changes.
    int heightForWidth(int width) const override;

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

    // What the heights were measured for: QLabel lays the whole text out again (shaping it anew)
    // at every width it is asked about, and a page's layouts ask about the same few widths many
    // times while they settle.
    struct Measured {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::AutoText;
        bool wordWrap = false;
        bool operator==(const Measured&) const = default;
    };
    Measured measuredFor() const;
    mutable Measured measured_;
    mutable QHash<int, int> heights_;
};

} // namespace platform
