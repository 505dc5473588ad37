// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/LineNumberGutter.h"

#include "platform/look/Contrast.h"
#include "platform/text/RichEditBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

namespace Orvel_2_5 {

namespace {

// Room either side of the numbers.
constexpr int padding = 6;

} // namespace

// The gutter is a child of the editor and lies over its left margin, so it has to follow the
// editor's size, font, paragraph count, scrolling and cursor through the filter and connections
// made here.
LineNumberGutter::LineNumberGutter(platform::RichEditBox& editor)
    : QWidget(&editor)
    , editor_(&editor)
{
    setObjectName(QStringLiteral("LineNumbers"));
    setAccessibleName(QCoreApplication::translate("LineNumberGutter", "Line numbers"));
    setFocusPolicy(Qt::NoFocus);
    // Promises Qt that paintEvent covers all it is asked to, which its fillRect does before
    // anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    editor.installEventFilter(this);
    connect(&editor, &QPlainTextEdit::blockCountChanged, this, &LineNumberGutter::updateWidth);
    connect(&editor, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (!shown_)
            return;
        // A scroll moves the pixels already painted, leaving only the uncovered strip to paint;
        // without one, just the changed strip is asked for.
        if (dy)
            scroll(0, dy);
        else
            update(0, rect.y(), width(), rect.height());
    });
    // The cursor's number stands out: when the cursor goes to another line, the two numbers are
    // painted again, not the whole gutter.
    connect(&editor, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!shown_ || !editor_)
            return;
        const QTextBlock block = editor_->textCursor().block();
        if (block.blockNumber() == currentNumber_)
            return;
        // At first currentNumber_ is -1, and after a deletion it may be past the end; both find an
        // invalid block, which updateLineOf passes over.
        updateLineOf(editor_->document()->findBlockByNumber(currentNumber_));
        updateLineOf(block);
        currentNumber_ = block.blockNumber();
    });
}

void LineNumberGutter::updateLineOf(const QTextBlock& block)
{
    if (!block.isValid() || !block.layout() || block.layout()->lineCount() == 0)
        return;
    const QRectF area = editor_->shownGeometry(block);
    // The extra pixel makes up for the fraction int() cuts off: a height of 15.5 asks for 16.
    update(0, int(area.top()), width(), int(area.height()) + 1);
}

void LineNumberGutter::setShown(bool shown)
{
    shown_ = shown;
    setVisible(shown);
    updateWidth();
}

int LineNumberGutter::neededWidth() const
{
    if (!editor_)
        return 0;
    int digits = 2;
    // Each division by ten adds a digit: 99 stays at two, 1234 goes to 123 and then 12, giving
    // four.
    for (int count = std::max(1, editor_->blockCount()); count >= 100; count /= 10)
        ++digits;
    return 2 * padding + editor_->fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void LineNumberGutter::updateWidth()
{
    if (!editor_)
        return;
    const int wanted = shown_ ? neededWidth() : 0;
    // The margin is set only when the width differs, so a new paragraph rarely touches the text's
    // layout; the gutter is placed either way.
    if (wanted != width_) {
        width_ = wanted;
        editor_->setLeftMargin(width_);
    }
    place();
}

void LineNumberGutter::place()
{
    if (!editor_)
        return;
    const QRect inside = editor_->contentsRect();
    setGeometry(inside.left(), inside.top(), width_, inside.height());
}

bool LineNumberGutter::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: a dying editor still sends events, and is no editor any more by then.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::FontChange) && watched == editor_) {
        // A new size leaves the width alone, while a new font changes the digits' width;
        // updateWidth ends in place() as well.
        if (event->type() == QEvent::Resize)
            place();
        else
            updateWidth();
    }
    return QWidget::eventFilter(watched, event);
}

QColor LineNumberGutter::backgroundColour(const QPalette& palette)
{
    return platform::Contrast::mixed(palette.color(QPalette::Base), palette.color(QPalette::Window), 0.5);
}

QColor LineNumberGutter::numberColour(const QPalette& palette)
{
    const QColor quiet = platform::Contrast::mixed(palette.color(QPalette::Text), backgroundColour(palette), 0.45);
    // The contrast is measured against the same background paintEvent fills with, so the two must
    // change together.
    return platform::Contrast::atLeast(quiet, backgroundColour(palette), 4.5);
}

void LineNumberGutter::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QPalette colours = editor_ ? editor_->palette() : palette();
    painter.fillRect(event->rect(), backgroundColour(colours));
    painted_.clear();
    if (!editor_)
        return;
    painter.setFont(editor_->font());
    const int current = editor_->textCursor().blockNumber();
    // Kept for the cursor's handler, which repaints this line when the cursor leaves it.
    currentNumber_ = current;
    const int lineHeight = editor_->fontMetrics().height();
    // Paragraph geometry is in the viewport's coordinates; the gutter starts where it does.
    const int offset = editor_->viewport()->geometry().top() - geometry().top();
    // From the paragraph at the top of what is to be painted: typing repaints one line's strip.
    QTextBlock block = editor_->cursorForPosition(QPoint(0, std::max(0, event->rect().top() - offset))).block();
    // Painting starts no higher than the first paragraph in view, which also serves when no valid
    // one was found.
    const QTextBlock first = editor_->firstShownBlock();
    if (!block.isValid() || block.blockNumber() < first.blockNumber())
        block = first;
    int number = block.blockNumber();
    for (; block.isValid(); block = block.next(), ++number) {
        const QRectF area = editor_->shownGeometry(block);
        const int top = int(area.top()) + offset;
        // Paragraphs run downwards, so the first one below the strip ends the work.
        if (top > event->rect().bottom())
            break;
        // A hidden paragraph is skipped but still counted, so the numbers after it stay true to
        // the text.
        if (!block.isVisible() || top + area.height() < event->rect().top())
            continue;
        painter.setPen(number == current ? colours.color(QPalette::Text) : numberColour(colours));
        // The box is one line high, so a wrapped paragraph has its number beside its first line.
        painter.drawText(QRect(0, top, width() - padding, lineHeight), Qt::AlignRight | Qt::AlignVCenter, QString::number(number + 1));
        painted_.append(number + 1);
    }
}

} // namespace Orvel_2_5
