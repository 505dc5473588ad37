// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/SlicedEdit.h"

#include "platform/text/RichEditBox.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>
#include <new>

namespace platform {

namespace {

// Work done per turn of the event loop before input and painting get their turn.
constexpr qint64 turnBudgetMs = 12;
// How often the end of a change looks whether the background layout has reached the cursor.
constexpr int layoutPollMs = 30;
// The longest it waits for that, in case the editor is never laid out (it is not shown).
constexpr qint64 layoutWaitLimitMs = 120000;

std::function<void()>& sliceHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

SlicedEdit::SlicedEdit(RichEditBox* editor, bool undoable)
    : editor_(editor)
    , undoable_(undoable)
{
    wasReadOnly_ = editor->isReadOnly();
    // Layout first: making the editor read-only repaints its cursor, which lays out everything up
    // to it unless the layout is suspended (the end of a large text still being laid out).
    editor->suspendLayout();
    editor->setReadOnly(true);

    turn_.setInterval(0);
    connect(&turn_, &QTimer::timeout, this, &SlicedEdit::runSlices);
    turn_.start();
}

SlicedEdit::~SlicedEdit() = default;

void SlicedEdit::setSliceHookForTesting(std::function<void()> hook)
{
    sliceHook() = std::move(hook);
}

void SlicedEdit::runSlices()
{
    if (textDone_) {
        if (cursorIsLaidOut() || layoutWait_.elapsed() > layoutWaitLimitMs)
            end();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (!guardedStep()) {
        if (clock.elapsed() >= turnBudgetMs)
            return;
    }
}

void SlicedEdit::finish()
{
    while (!guardedStep()) {
    }
    if (!finished_)
        end();
}

bool SlicedEdit::cursorIsLaidOut() const
{
    const QTextBlock block = editor_->textCursor().block();
    return block.isValid() && block.layout() && block.layout()->lineCount() > 0;
}

bool SlicedEdit::guardedStep()
{
    if (finished_ || textDone_)
        return true;
    bool done = false;
    try {
        if (const auto& hook = sliceHook())
            hook();
        // Something may have laid the editor out again meanwhile (a resize does).
        editor_->suspendLayout();
        done = step();
    } catch (const std::bad_alloc&) {
        // Runs from a timer: nothing may be thrown back into the event loop.
        const QString message = outOfMemoryMessage();
        finished_ = true;
        turn_.stop();
        try {
            undoPartialWork();
        } catch (const std::bad_alloc&) {
        }
        giveBack();
        restoreEditor();
        busy_.hide();
        Q_EMIT failed(message);
        return true;
    }
    if (!done)
        return false;
    // The editor stays read-only until the background layout has reached its cursor: an editor
    // that shows its cursor lays out everything up to it at once, a stall of seconds at the end
    // of a large text.
    textDone_ = true;
    // The cursor's paragraph may still hold lines laid out before the change; without them it
    // shows as laid out only once the layout has reached it again.
    const QTextBlock cursorBlock = editor_->textCursor().block();
    if (cursorBlock.layout())
        cursorBlock.layout()->clearLayout();
    editor_->resumeLayout();
    layoutWait_.start();
    turn_.setInterval(layoutPollMs);
    if (cursorIsLaidOut())
        end();
    return true;
}

void SlicedEdit::end()
{
    finished_ = true;
    turn_.stop();
    complete();
    giveBack();
    restoreEditor();
    busy_.hide();
    Q_EMIT finished();
}

void SlicedEdit::abandon()
{
    if (finished_)
        return;
    finished_ = true;
    turn_.stop();
    giveBack();
    restoreEditor();
    busy_.hide();
}

void SlicedEdit::restoreEditor()
{
    // Editable again before it is laid out: making it editable shows the cursor, and with the
    // layout suspended that costs nothing.
    editor_->setReadOnly(wasReadOnly_);
    if (!textDone_)
        editor_->resumeLayout();
}

} // namespace platform
