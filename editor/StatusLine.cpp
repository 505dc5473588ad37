// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/StatusLine.h"

#include "platform/text/RawText.h"

#include <QCoreApplication>
#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

namespace Orvel_2_5 {

namespace {

// Past this length a paragraph's text is not copied on each cursor move to look for line breaks
// in it: the column is then counted in code units from the paragraph's start.
constexpr int longParagraph = 1 << 20;

struct Position {
    int line;
    int column;
};

// The line (from 0) and column (from 1) of inBlock within block.
Position positionInBlock(const QTextBlock& block, int inBlock)
{
    if (block.length() > longParagraph)
        return { 0, inBlock + 1 };
    const QString text = block.text();
    Position position { 0, 1 };
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < inBlock && i < text.size(); ++i) {
        if (text.at(i) == QChar::LineSeparator) {
            ++position.line;
            lineStart = i + 1;
        }
    }
    for (qsizetype i = lineStart; i < inBlock && i < text.size(); ++i) {
        if (!(text.at(i).isLowSurrogate() && i > lineStart && text.at(i - 1).isHighSurrogate()))
            ++position.column;
    }
    return position;
}

int lineBreaksIn(const QTextBlock& block)
{
    return block.length() > longParagraph ? 0 : int(block.text().count(QChar::LineSeparator));
}

} // namespace

StatusLine::StatusLine(QPlainTextEdit& editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
{
    setObjectName(QStringLiteral("StatusLine"));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("CursorPosition"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("StatusMessage"));
    message_->setTextFormat(Qt::PlainText);
    encoding_ = new QToolButton(this);
    encoding_->setObjectName(QStringLiteral("EncodingButton"));
    encoding_->setToolTip(QCoreApplication::translate("StatusLine", "Encoding: reopen the file in another, or save in another"));
    lineEnd_ = new QToolButton(this);
    lineEnd_->setObjectName(QStringLiteral("LineEndButton"));
    lineEnd_->setToolTip(QCoreApplication::translate("StatusLine", "Line end"));
    auto* between = new QLabel(QStringLiteral("\u00B7"), this);
    for (QToolButton* button : { encoding_, lineEnd_ }) {
        button->setAutoRaise(true);
        button->setPopupMode(QToolButton::InstantPopup);
        // The line takes no focus; the buttons are reached with the mouse, and their menus with
        // the keyboard once open.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    for (QWidget* label : std::initializer_list<QWidget*> { position_, message_, encoding_, lineEnd_, between }) {
        QFont small = label->font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        label->setFont(small);
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(12);
    layout->addWidget(message_, 1);
    layout->addWidget(position_);
    auto* format = new QHBoxLayout;
    format->setSpacing(2);
    format->addWidget(encoding_);
    format->addWidget(between);
    format->addWidget(lineEnd_);
    layout->addLayout(format);
    showFormat(QStringLiteral("UTF-8"), QStringLiteral("LF"));

    // Cursor moves come in bursts (typing, a load, replace all); the line follows once per turn.
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &StatusLine::updatePosition);
    connect(&editor, &QPlainTextEdit::cursorPositionChanged, &pending_, qOverload<>(&QTimer::start));
    connect(editor.document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        forgetLinesFrom(position);
        noteLineBreaksIn(position, added);
    });
    messageTimeout_.setSingleShot(true);
    connect(&messageTimeout_, &QTimer::timeout, this, &StatusLine::clearMessage);
    updatePosition();
}

void StatusLine::showMessage(const QString& text, int timeoutMs)
{
    message_->setText(text);
    if (timeoutMs > 0)
        messageTimeout_.start(timeoutMs);
    else
        messageTimeout_.stop();
    QAccessibleEvent event(message_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void StatusLine::clearMessage()
{
    messageTimeout_.stop();
    message_->clear();
}

QString StatusLine::message() const
{
    return message_->text();
}

QString StatusLine::positionText() const
{
    const QTextCursor cursor = editor_.textCursor();
    const QTextBlock block = cursor.block();
    const Position inBlock = positionInBlock(block, cursor.positionInBlock());
    const int line = block.blockNumber() + lineBreaksBefore(block.blockNumber()) + inBlock.line + 1;
    return QCoreApplication::translate("StatusLine", "Line %1, Column %2").arg(line).arg(inBlock.column);
}

void StatusLine::showFormat(const QString& encoding, const QString& lineEnd)
{
    encoding_->setText(encoding);
    lineEnd_->setText(lineEnd);
    encoding_->setAccessibleName(QCoreApplication::translate("StatusLine", "Encoding: %1").arg(encoding));
    lineEnd_->setAccessibleName(QCoreApplication::translate("StatusLine", "Line end: %1").arg(lineEnd));
}

QString StatusLine::formatText() const
{
    return encoding_->text() + QStringLiteral(" \u00B7 ") + lineEnd_->text();
}

void StatusLine::forgetLinesFrom(int position)
{
    // What comes before the paragraph that changed is as it was, and so is its own entry.
    const int changed = editor_.document()->findBlock(position).blockNumber();
    if (changed >= 0 && changed + 1 < known_)
        known_ = changed + 1;
}

void StatusLine::noteLineBreaksIn(int position, int added)
{
    if (hasLineBreaks_ || added <= 0)
        return;
    // Read in place: a whole large file comes in as one change. A cautious yes costs only the
    // count of what is not there.
    hasLineBreaks_ = platform::RawText::mayContain(*editor_.document(), position, position + added, QChar::LineSeparator);
}

int StatusLine::lineBreaksBefore(int blockNumber) const
{
    // Most texts hold no line break inside a paragraph: then there is nothing to count, and the
    // line of the last paragraph of a long text is known without walking to it.
    if (!hasLineBreaks_)
        return 0;
    if (blockNumber < known_)
        return breaksBefore_[std::size_t(blockNumber)];
    breaksBefore_.resize(std::size_t(blockNumber) + 1);
    QTextBlock block = editor_.document()->findBlockByNumber(known_ - 1);
    for (int n = known_; n <= blockNumber && block.isValid(); ++n, block = block.next())
        breaksBefore_[std::size_t(n)] = breaksBefore_[std::size_t(n - 1)] + lineBreaksIn(block);
    known_ = blockNumber + 1;
    return breaksBefore_[std::size_t(blockNumber)];
}

void StatusLine::updatePosition()
{
    position_->setText(positionText());
}

} // namespace Orvel_2_5
