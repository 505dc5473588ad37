#include "SlicedEdit.h"

#include "RichEditBox.h"

#include <QApplication>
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
// How long a change may take before the pointer turns busy; quick ones should not make it flicker.
constexpr int busyDelayMs = 150;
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
    : m_editor(editor)
    , m_undoable(undoable)
{
    m_wasReadOnly = editor->isReadOnly();
    editor->setReadOnly(true);
    editor->suspendLayout();

    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &SlicedEdit::runSlices);
    m_turn.start();
    m_busyDelay.setSingleShot(true);
    connect(&m_busyDelay, &QTimer::timeout, this, &SlicedEdit::showBusy);
    m_busyDelay.start(busyDelayMs);
}

SlicedEdit::~SlicedEdit()
{
    hideBusy();
}

void SlicedEdit::setSliceHookForTesting(std::function<void()> hook)
{
    sliceHook() = std::move(hook);
}

void SlicedEdit::runSlices()
{
    if (m_textDone) {
        if (cursorIsLaidOut() || m_layoutWait.elapsed() > layoutWaitLimitMs)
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
    if (!m_finished)
        end();
}

bool SlicedEdit::cursorIsLaidOut() const
{
    const QTextBlock block = m_editor->textCursor().block();
    return block.isValid() && block.layout() && block.layout()->lineCount() > 0;
}

bool SlicedEdit::guardedStep()
{
    if (m_finished || m_textDone)
        return true;
    bool done = false;
    try {
        if (const auto& hook = sliceHook())
            hook();
        // Something may have laid the editor out again meanwhile (a resize does).
        m_editor->suspendLayout();
        done = step();
    } catch (const std::bad_alloc&) {
        // Runs from a timer: nothing may be thrown back into the event loop.
        const QString message = outOfMemoryMessage();
        m_finished = true;
        m_turn.stop();
        try {
            undoPartialWork();
        } catch (const std::bad_alloc&) {
        }
        giveBack();
        restoreEditor();
        hideBusy();
        Q_EMIT failed(message);
        return true;
    }
    if (!done)
        return false;
    // The editor stays read-only until the background layout has reached its cursor: an editor
    // that shows its cursor lays out everything up to it at once, a stall of seconds at the end
    // of a large text.
    m_textDone = true;
    m_editor->resumeLayout();
    m_layoutWait.start();
    m_turn.setInterval(layoutPollMs);
    if (cursorIsLaidOut())
        end();
    return true;
}

void SlicedEdit::end()
{
    m_finished = true;
    m_turn.stop();
    complete();
    giveBack();
    restoreEditor();
    hideBusy();
    Q_EMIT finished();
}

void SlicedEdit::abandon()
{
    if (m_finished)
        return;
    m_finished = true;
    m_turn.stop();
    giveBack();
    restoreEditor();
    hideBusy();
}

void SlicedEdit::restoreEditor()
{
    // Editable again before it is laid out: making it editable shows the cursor, and with the
    // layout suspended that costs nothing.
    m_editor->setReadOnly(m_wasReadOnly);
    if (!m_textDone)
        m_editor->resumeLayout();
}

void SlicedEdit::showBusy()
{
    if (m_finished || m_busyShown)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_busyShown = true;
}

void SlicedEdit::hideBusy()
{
    m_busyDelay.stop();
    if (!m_busyShown)
        return;
    m_busyShown = false;
    QApplication::restoreOverrideCursor();
}

} // namespace platform
