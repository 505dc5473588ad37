// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/CharFormatChange.h"

#include "platform/text/RichEditBox.h"

#include <QCoreApplication>
#include <QTextDocument>

namespace platform {

namespace {

// Characters per merge: one takes about 2.5 ms on plain prose.
constexpr int sliceLength = 256 * 1024;

} // namespace

CharFormatChange::CharFormatChange(RichEditBox* editor, int start, int end, QTextCharFormat change)
    : SlicedEdit(editor, true)
    , cursor_(editor->document())
    , change_(std::move(change))
    , next_(start)
    , end_(end)
{
}

bool CharFormatChange::step()
{
    // The end is counted from the start: the text does not change while this runs (the editor
    // is read-only), and a merge never changes its length.
    const int end = std::min(next_ + sliceLength, end_);
    cursor_.setPosition(next_);
    cursor_.setPosition(end, QTextCursor::KeepAnchor);
    if (!started_)
        cursor_.beginEditBlock();
    else
        cursor_.joinPreviousEditBlock();
    started_ = true;
    cursor_.mergeCharFormat(change_);
    cursor_.endEditBlock();
    next_ = end;
    return next_ >= end_;
}

void CharFormatChange::undoPartialWork()
{
    if (started_)
        editor()->document()->undo();
}

QString CharFormatChange::outOfMemoryMessage() const
{
    return QCoreApplication::translate("CharFormatChange", "There is not enough memory to change the format of the whole selection; it was left as it was.");
}

} // namespace platform
