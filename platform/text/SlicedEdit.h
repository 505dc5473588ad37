// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/look/BusyPointer.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace platform {

class RichEditBox;

// A change to a large text made slice by slice, a few milliseconds of work per turn of the event
// loop, so that the window keeps answering. While it runs the editor is read-only. Unless it runs
// in the background (a load, whose first part can already be read), a busy pointer shows once it
// has taken longer than a moment. An undoable change is one step of undo however many slices it
// took. An allocation failure ends it with failed() and the editor given back; nothing is thrown
// into the event loop. RichEditBox runs these.
class SlicedEdit : public QObject {
    Q_OBJECT
public:
    // Takes the editor over; the first slice runs on the next turn of the event loop. A change in
    // the background shows no busy pointer.
    SlicedEdit(RichEditBox* editor, bool undoable, bool inBackground = false);
    // Takes the busy pointer away if it is still shown. The editor must still be whole.
    ~SlicedEdit() override;

    // Does the rest now; finished (or failed) is emitted before it returns.
    void finish();
    // Stops where it is and gives the editor back (no signal).
    void abandon();
    // True once it has finished, failed or been abandoned.
    bool isFinished() const { return finished_; }
    // True for a change that undo takes back as one step.
    bool isUndoable() const { return undoable_; }
    // How much of the change is made, from 0 to 1.
    virtual double progress() const { return finished_ ? 1.0 : 0.0; }

    // Runs hook before each slice; for tests that need a slice to fail. Empty removes it.
    static void setSliceHookForTesting(std::function<void()> hook);

Q_SIGNALS:
    // Emitted once, when all of the change is in the editor.
    void finished();
    // Emitted instead of finished when the change could not be completed.
    void failed(const QString& message);
    // Emitted after each turn of the event loop that made part of the change.
    void advanced();

protected:
    // Makes one slice of the change; true once nothing is left to do.
    virtual bool step() = 0;
    // Called once, after the last slice and before the editor is given back.
    virtual void complete() { }
    // Called once when the change fails, before the editor is given back.
    virtual void undoPartialWork() { }
    // Called once however it ends (finished, failed or abandoned), before the editor is given back.
    virtual void giveBack() { }
    // The message for a change that ran out of memory.
    virtual QString outOfMemoryMessage() const = 0;
    // Called once by finish() before it makes the rest of the change: work that waits between
    // turns must not wait any longer.
    virtual void hurry() { }

    // Ends the current turn after this slice, however much of its budget is left.
    void endTurn() { turnEnded_ = true; }
    // Leaves ms milliseconds between turns from now on (none at first).
    void waitBetweenTurns(int ms) { turn_.setInterval(ms); }

    RichEditBox* editor() const { return editor_; }

private:
    void runSlices();
    bool guardedStep();
    void end();
    void restoreEditor();

    RichEditBox* editor_;
    QTimer turn_;
    std::optional<BusyPointer> busy_;
    bool undoable_;
    bool finished_ = false;
    bool wasReadOnly_ = false;
    bool turnEnded_ = false;
};

} // namespace platform
