// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FindMarks.h"

#include "editor/EditorHighlights.h"

#include "platform/text/RichEditBox.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace Orvel_2_5 {

namespace {

// A paragraph longer than this is read only around the part in view.
constexpr int longParagraph = 64 * 1024;
// How much of a long paragraph is read either side of the view, for matches that cross its edge.
constexpr int margin = 1024;
// No more marks than a view can show of separate matches.
constexpr int mostMarks = 5000;

} // namespace

FindMarks::FindMarks(platform::RichEditBox& editor, QObject* parent)
    : QObject(parent)
    , editor_(&editor)
{
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &FindMarks::update);
    const auto later = [this] {
        if (search_)
            pending_.start();
    };
    connect(editor.verticalScrollBar(), &QScrollBar::valueChanged, this, later);
    connect(editor.horizontalScrollBar(), &QScrollBar::valueChanged, this, later);
    connect(editor.document(), &QTextDocument::contentsChanged, this, later);
    editor.viewport()->installEventFilter(this);
    editor.installEventFilter(this);
}

void FindMarks::show(const TextSearch& search)
{
    if (search.pattern().isEmpty() || !search.isValid()) {
        clear();
        return;
    }
    search_ = search;
    update();
}

void FindMarks::clear()
{
    search_.reset();
    pending_.stop();
    if (editor_)
        EditorHighlights::of(*editor_).set(EditorHighlights::Matches, {});
}

int FindMarks::count() const
{
    return editor_ ? int(EditorHighlights::of(*editor_).layer(EditorHighlights::Matches).size()) : 0;
}

bool FindMarks::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: a dying editor still sends events, and is no editor any more by then.
    if (!search_ || (event->type() != QEvent::Resize && event->type() != QEvent::PaletteChange && event->type() != QEvent::Paint))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Resize || event->type() == QEvent::PaletteChange)
        pending_.start();
    // However the view came to show other text (a scroll bar, the keys, a jump to the cursor), it
    // paints it: the marks follow when what is in view is not what they were made for.
    if (search_ && editor_ && watched == editor_->viewport() && event->type() == QEvent::Paint
        && editor_->cursorForPosition(QPoint(0, 0)).position() != firstInView_)
        pending_.start();
    return QObject::eventFilter(watched, event);
}

void FindMarks::update()
{
    pending_.stop();
    if (!editor_ || !search_)
        return;
    QTextDocument& document = *editor_->document();
    const QRect view = editor_->viewport()->rect();
    const int first = editor_->cursorForPosition(view.topLeft()).position();
    firstInView_ = first;
    const int last = editor_->cursorForPosition(view.bottomRight()).position();
    const QColor colour = EditorHighlights::matchColour(editor_->palette());

    QList<QTextEdit::ExtraSelection> marks;
    const auto mark = [&](int position, int length) {
        if (marks.size() >= mostMarks)
            return;
        QTextEdit::ExtraSelection selection;
        selection.format.setBackground(colour);
        selection.cursor = QTextCursor(&document);
        selection.cursor.setPosition(position);
        selection.cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        marks.append(selection);
    };
    const QTextBlock end = document.findBlock(last);
    for (QTextBlock block = document.findBlock(first); block.isValid() && marks.size() < mostMarks; block = block.next()) {
        if (block.length() > longParagraph) {
            // Only the part in view (and a little either side) of a very long paragraph.
            const int from = std::max(block.position(), first - margin);
            const int to = std::min(block.position() + block.length() - 1, last + margin);
            if (from < to) {
                QTextCursor part(&document);
                part.setPosition(from);
                part.setPosition(to, QTextCursor::KeepAnchor);
                const QString text = part.selectedText();
                search_->forEachMatchIn(text, from, 0, text.size(), mark);
            }
        } else {
            search_->forEachMatchIn(block, mark);
        }
        if (block == end)
            break;
    }
    EditorHighlights::of(*editor_).set(EditorHighlights::Matches, marks);
}

} // namespace Orvel_2_5
