// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CursorMarks.h"

#include "editor/BracketMatch.h"
#include "editor/EditorHighlights.h"

#include "platform/text/RichEditBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace Orvel_2_5 {

CursorMarks::CursorMarks(platform::RichEditBox& editor, QObject* parent)
    : QObject(parent)
    , editor_(&editor)
{
    connect(&editor, &platform::RichEditBox::cursorPositionChanged, this, &CursorMarks::update);
    editor.installEventFilter(this);
    editor.viewport()->installEventFilter(this);
    update();
}

void CursorMarks::setCurrentLineShown(bool shown)
{
    currentLine_ = shown;
    update();
}

bool CursorMarks::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: a dying editor still sends events, and is no editor any more by then.
    if (event->type() != QEvent::PaletteChange && event->type() != QEvent::Paint)
        return false;
    if (!editor_)
        return false;
    if (watched == editor_ && event->type() == QEvent::PaletteChange)
        update();
    // The line is painted under the text, before the editor paints it: the viewport's own
    // background is already there, and the text goes over the line.
    if (watched == editor_->viewport() && event->type() == QEvent::Paint) {
        lineRect_ = currentLineRect();
        if (!lineRect_.isNull() && static_cast<QPaintEvent*>(event)->rect().intersects(lineRect_)) {
            QPainter painter(editor_->viewport());
            painter.fillRect(lineRect_, EditorHighlights::currentLineColour(editor_->palette()));
        }
    }
    return false;
}

QRect CursorMarks::currentLineRect() const
{
    const QTextCursor cursor = editor_->textCursor();
    if (!currentLine_ || cursor.hasSelection())
        return {};
    // Asking where a paragraph the background layout has not reached is would lay out all the
    // text before it at once; the line waits for the layout.
    const QTextLayout* layout = cursor.block().layout();
    if (!layout || layout->lineCount() == 0)
        return {};
    const QRect at = editor_->cursorRect(cursor);
    return QRect(0, at.top(), editor_->viewport()->width(), at.height());
}

void CursorMarks::update()
{
    if (!editor_)
        return;
    const QRect line = currentLineRect();
    if (line != lineRect_) {
        editor_->viewport()->update(lineRect_);
        editor_->viewport()->update(line);
        lineRect_ = line;
    }

    const QTextCursor cursor = editor_->textCursor();
    const QPalette palette = editor_->palette();
    QList<QTextEdit::ExtraSelection> brackets;
    if (!cursor.hasSelection()) {
        if (const auto match = BracketMatch::at(*editor_->document(), cursor.position()); match && match->partner() >= 0) {
            for (const int at : { match->bracket(), match->partner() }) {
                QTextEdit::ExtraSelection mark;
                mark.format.setBackground(EditorHighlights::bracketColour(palette));
                mark.cursor = QTextCursor(editor_->document());
                mark.cursor.setPosition(at);
                mark.cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
                brackets.append(mark);
            }
        }
    }
    EditorHighlights::of(*editor_).set(EditorHighlights::Brackets, brackets);
}

} // namespace Orvel_2_5
