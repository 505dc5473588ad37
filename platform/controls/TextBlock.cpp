#include "TextBlock.h"

#include "ErrorReporter.h"

namespace platform {

TextBlock::TextBlock(QWidget* parent)
    : QLabel(parent)
{
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::ClickFocus);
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

} // namespace platform
