// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/SlicedEdit.h"

#include "platform/text/RichEditBox.h"

#include <QElapsedTimer>

#include <functional>
#include <new>
#include <utility>

namespace platform {

namespace {

// Work done per turn of the event loop before input and painting get their turn.
constexpr qint64 turnBudgetMs = 12;

std::function<void()>& sliceHook()
{
    // One hook shared by every sliced edit, empty until a test sets it.
    static std::function<void()> hook;
    return hook;
}

} // namespace

SlicedEdit::SlicedEdit(RichEditBox* editor, bool undoable, bool inBackground)
    : editor_(editor)
    , undoable_(undoable)
{
    if (!inBackground)
        busy_.emplace();
    // Read before the next line overwrites it, so an editor that was already read-only stays so
    // afterwards.
    wasReadOnly_ = editor->isReadOnly();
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
    QElapsedTimer clock;
    clock.start();
    // The clock is read only after a slice: with slices of 5 ms the turn ends after the third, at
    // 15 ms.
    while (!guardedStep()) {
        if (std::exchange(turnEnded_, false) || clock.elapsed() >= turnBudgetMs) {
            Q_EMIT advanced();
            return;
        }
    }
}

void SlicedEdit::finish()
{
    if (!finished_)
        hurry();
    // Neither the budget nor endTurn() stops this loop; an edit already finished leaves it at
    // once, without a second signal.
    while (!guardedStep()) {
    }
}

bool SlicedEdit::guardedStep()
{
    if (finished_)
        return true;
    bool done = false;
    try {
        // Inside the try, so a hook that throws bad_alloc takes the same path as a failing slice.
        if (const auto& hook = sliceHook())
            hook();
        done = step();
    } catch (const std::bad_alloc&) {
        // Runs from a timer: nothing may be thrown back into the event loop.
        const QString message = outOfMemoryMessage();
        // Set before any callback or signal, so a finish() called from one of them returns at
        // once.
        finished_ = true;
        turn_.stop();
        try {
            // A second allocation failure here is swallowed so that the editor is still given
            // back.
            undoPartialWork();
        } catch (const std::bad_alloc&) {
        }
        giveBack();
        restoreEditor();
        busy_.reset();
        Q_EMIT failed(message);
        return true;
    }
    if (done)
        end();
    return done;
}

void SlicedEdit::end()
{
    finished_ = true;
    turn_.stop();
    complete();
    giveBack();
    restoreEditor();
    busy_.reset();
    Q_EMIT finished();
}

void SlicedEdit::abandon()
{
    if (finished_)
        return;
    // Neither complete() nor undoPartialWork() runs: slices already made stay in the text.
    finished_ = true;
    turn_.stop();
    giveBack();
    restoreEditor();
    busy_.reset();
}

void SlicedEdit::restoreEditor()
{
    editor_->setReadOnly(wasReadOnly_);
}

} // namespace platform
