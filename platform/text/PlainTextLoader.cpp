#include "PlainTextLoader.h"

#include "RichEditBox.h"

#include <QTextDocument>

namespace platform {

namespace {

// Characters per insertion: small enough that one turn of the event loop stays short.
constexpr qsizetype sliceLength = 64 * 1024;
// Work done per turn of the event loop before input and painting get their turn.
constexpr qint64 turnBudgetMs = 12;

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
}

void PlainTextLoader::runSlices()
{
    QElapsedTimer clock;
    clock.start();
    while (!insertSlice()) {
        if (clock.elapsed() >= turnBudgetMs)
            return;
    }
}

void PlainTextLoader::finish()
{
    while (!m_finished && !insertSlice()) {
    }
}

bool PlainTextLoader::insertSlice()
{
    if (m_finished)
        return true;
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
        m_cursor.insertText(m_text.sliced(m_next, end - m_next), QTextCharFormat());
        m_next = end;
        // The editor's own cursor went along with the first slice. Back at the start, it stays
        // there, and nothing ever needs the end of the text laid out to show where it was.
        if (first)
            m_editor->moveCursor(QTextCursor::Start);
        if (m_next < m_text.size())
            return false;
    }
    stop();
    Q_EMIT finished();
    return true;
}

void PlainTextLoader::abandon()
{
    if (!m_finished)
        stop();
}

void PlainTextLoader::stop()
{
    m_finished = true;
    m_turn.stop();
    m_text = QString();
    m_cursor = QTextCursor();
    restoreEditor();
    m_busy.hide();
}

void PlainTextLoader::restoreEditor()
{
    m_editor->resumeLayout();
    m_editor->document()->setUndoRedoEnabled(m_hadUndo);
    m_editor->document()->setModified(false);
    m_editor->setReadOnly(m_wasReadOnly);
}

} // namespace platform
