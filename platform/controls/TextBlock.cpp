// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TextBlock.h"

#include "platform/controls/AccessibleElements.h"
#include "platform/errors/ErrorReporter.h"

#include <QEvent>

namespace platform {

TextBlock::TextBlock(QWidget* parent)
    : QLabel(parent)
{
    setWordWrap(true);
    // Selectable only from the first press on: in Qt 6.4 a label that can take focus carries a
    // text control of its own, which lays the text out again at every width query while the page
    // settles, and most text blocks are only ever read.
    setCursor(Qt::IBeamCursor);
}

bool TextBlock::isSelectable() const
{
    return textInteractionFlags() & Qt::TextSelectableByMouse;
}

TextBlock::Measured TextBlock::measuredFor() const
{
    return { text(), font(), contentsMargins(), margin(), indent(), alignment(), textFormat(), wordWrap() };
}

int TextBlock::heightForWidth(int width) const
{
    const Measured now = measuredFor();
    if (!(now == measured_)) {
        measured_ = now;
        heights_.clear();
    }
    if (const auto it = heights_.constFind(width); it != heights_.cend())
        return *it;
    const int height = QLabel::heightForWidth(width);
    heights_.insert(width, height);
    return height;
}

void TextBlock::mousePressEvent(QMouseEvent* event)
{
    if (!isSelectable()) {
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFocusPolicy(Qt::ClickFocus);
        // The application gave focus by policy before this press reached us, when there was none.
        setFocus(Qt::MouseFocusReason);
    }
    QLabel::mousePressEvent(event);
}

// QLabel has no selection signal; the selection can only change through these events.
void TextBlock::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    checkSelection();
}

void TextBlock::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    checkSelection();
}

void TextBlock::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    checkSelection();
}

void TextBlock::keyPressEvent(QKeyEvent* event)
{
    QLabel::keyPressEvent(event);
    checkSelection();
}

void TextBlock::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    checkSelection();
}

void TextBlock::checkSelection()
{
    const int start = selectionStart();
    const QString selected = selectedText();
    if (start == selectionStart_ && selected == selected_)
        return;
    selectionStart_ = start;
    selected_ = selected;
    dispatch([this] {
        RoutedEventArgs e;
        SelectionChanged.raise(this, e);
    });
}

bool TextBlock::event(QEvent* event)
{
    // The same font can measure differently on another screen or in another style.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ScreenChangeInternal)
        heights_.clear();
    refreshAccessibleElement(this, event);
    return QLabel::event(event);
}

} // namespace platform
