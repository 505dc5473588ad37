#include "PlainTextLoader.h"

#include "RichEditBox.h"

#include <QApplication>
#include <QTextDocument>

namespace platform {

namespace {

// Characters per insertion: small enough that one turn of the event loop stays short.
constexpr qsizetype sliceLength = 64 * 1024;
// Work done per turn of the event loop before input and painting get their turn.
constexpr qint64 turnBudgetMs = 12;
// How long a load may take before the pointer turns busy; quick loads should not make it flicker.
constexpr int busyDelayMs = 150;

// An edit block over cursor's document while it lives, when wanted: many small insertions (runs of
// a formatted text) are then one change to the views; one large insertion gains nothing by it.
class EditBlock {
public:
    EditBlock(QTextCursor& cursor, bool wanted)
        : m_cursor(wanted ? &cursor : nullptr)
    {
        if (m_cursor)
            m_cursor->beginEditBlock();
    }
    ~EditBlock()
    {
        if (m_cursor)
            m_cursor->endEditBlock();
    }
    EditBlock(const EditBlock&) = delete;
    EditBlock& operator=(const EditBlock&) = delete;

private:
    QTextCursor* m_cursor;
};

} // namespace

PlainTextLoader::PlainTextLoader(RichEditBox* editor, QString text)
    : m_editor(editor)
    , m_text(std::move(text))
    , m_cursor(editor->document())
{
    m_wasReadOnly = editor->isReadOnly();
    m_hadUndo = editor->document()->isUndoRedoEnabled();
    editor->setReadOnly(true);
    editor->document()->setUndoRedoEnabled(false);
    editor->suspendLayout();
    m_cursor.movePosition(QTextCursor::End);

    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &PlainTextLoader::runSlices);
    m_turn.start();
    m_busyDelay.setSingleShot(true);
    connect(&m_busyDelay, &QTimer::timeout, this, &PlainTextLoader::showBusy);
    m_busyDelay.start(busyDelayMs);
}

PlainTextLoader::PlainTextLoader(RichEditBox* editor, const FormattedText& text)
    : PlainTextLoader(editor, text.text())
{
    m_runs = text.runs();
}

PlainTextLoader::~PlainTextLoader()
{
    hideBusy();
}

void PlainTextLoader::runSlices()
{
    QElapsedTimer clock;
    clock.start();
    if (m_finished)
        return;
    bool allIn = false;
    {
        // One edit block per turn, so that the document tells its views once, not run by run.
        const EditBlock block(m_cursor, !m_runs.isEmpty());
        while (!(allIn = insertSlice())) {
            if (clock.elapsed() >= turnBudgetMs)
                break;
        }
    }
    // Only once the block is closed: giving the editor its layout back inside one would have it
    // lay the whole text out at once when the block closes.
    if (allIn)
        complete();
}

void PlainTextLoader::finish()
{
    if (m_finished)
        return;
    {
        const EditBlock block(m_cursor, !m_runs.isEmpty());
        while (!insertSlice()) {
        }
    }
    complete();
}

bool PlainTextLoader::insertSlice()
{
    if (m_next < m_text.size()) {
        qsizetype end = std::min(m_next + sliceLength, m_text.size());
        // A slice must not end between the two halves of a CR LF (that would be two breaks) or of
        // a surrogate pair.
        if (end < m_text.size()
            && ((m_text.at(end - 1) == u'\r' && m_text.at(end) == u'\n') || m_text.at(end - 1).isHighSurrogate()))
            ++end;
        // Something may have laid the editor out again meanwhile (a resize does).
        m_editor->suspendLayout();
        const bool first = m_next == 0;
        if (m_runs.isEmpty())
            m_cursor.insertText(m_text.sliced(m_next, end - m_next), QTextCharFormat());
        else
            insertRuns(end);
        m_next = end;
        // The editor's own cursor went along with the first slice. Back at the start, it stays
        // there, and nothing ever needs the end of the text laid out to show where it was.
        if (first)
            m_editor->moveCursor(QTextCursor::Start);
        if (m_next < m_text.size())
            return false;
    }
    return true;
}

void PlainTextLoader::complete()
{
    m_finished = true;
    m_turn.stop();
    m_text = QString();
    m_runs = {};
    m_cursor = QTextCursor();
    restoreEditor();
    hideBusy();
    Q_EMIT finished();
}

// Inserts the text from m_next to end, run by run, each in its format.
void PlainTextLoader::insertRuns(qsizetype end)
{
    qsizetype at = m_next;
    while (at < end && m_run < m_runs.size()) {
        const FormattedRun& run = m_runs.at(m_run);
        const qsizetype length = std::min(run.length - m_runOffset, end - at);
        m_cursor.insertText(m_text.sliced(at, length), charFormat(run.format));
        at += length;
        m_runOffset += length;
        if (m_runOffset == run.length) {
            ++m_run;
            m_runOffset = 0;
        }
    }
    // Runs that fall short of the text leave the rest plain rather than lose it.
    if (at < end)
        m_cursor.insertText(m_text.sliced(at, end - at), QTextCharFormat());
}

const QTextCharFormat& PlainTextLoader::charFormat(const CharacterFormat& format)
{
    // A document uses a handful of formats; building each once keeps the runs cheap.
    for (const auto& [key, value] : std::as_const(m_formats))
        if (key == format)
            return value;
    m_formats.append({ format, format.toCharFormat() });
    return m_formats.constLast().second;
}

void PlainTextLoader::abandon()
{
    if (m_finished)
        return;
    m_finished = true;
    m_turn.stop();
    m_text = QString();
    m_runs = {};
    m_cursor = QTextCursor();
    restoreEditor();
    hideBusy();
}

void PlainTextLoader::restoreEditor()
{
    m_editor->resumeLayout();
    m_editor->document()->setUndoRedoEnabled(m_hadUndo);
    m_editor->document()->setModified(false);
    m_editor->setReadOnly(m_wasReadOnly);
}

void PlainTextLoader::showBusy()
{
    if (m_finished || m_busyShown)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_busyShown = true;
}

void PlainTextLoader::hideBusy()
{
    m_busyDelay.stop();
    if (!m_busyShown)
        return;
    m_busyShown = false;
    QApplication::restoreOverrideCursor();
}

} // namespace platform
