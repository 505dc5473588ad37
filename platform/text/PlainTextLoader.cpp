#include "PlainTextLoader.h"

#include "RichEditBox.h"

#include <QTextDocument>

namespace platform {

namespace {

// Characters per insertion: small enough that one slice stays well inside a turn's budget.
constexpr qsizetype sliceLength = 64 * 1024;

} // namespace

PlainTextLoader::PlainTextLoader(RichEditBox* editor, QString text)
    : SlicedEdit(editor, false)
    , m_text(std::move(text))
    , m_cursor(editor->document())
    , m_paste(false)
{
    m_hadUndo = editor->document()->isUndoRedoEnabled();
    editor->document()->setUndoRedoEnabled(false);
    m_cursor.movePosition(QTextCursor::End);
}

PlainTextLoader::PlainTextLoader(RichEditBox* editor, const QTextCursor& at, QString text)
    : SlicedEdit(editor, true)
    , m_text(std::move(text))
    , m_cursor(at)
    , m_paste(true)
{
    m_hadUndo = editor->document()->isUndoRedoEnabled();
}

qsizetype PlainTextLoader::sliceEnd() const
{
    qsizetype end = std::min(m_next + sliceLength, m_text.size());
    // A slice must not end between the two halves of a CR LF (that would be two breaks) or of a
    // surrogate pair.
    if (end < m_text.size() && ((m_text.at(end - 1) == u'\r' && m_text.at(end) == u'\n') || m_text.at(end - 1).isHighSurrogate()))
        ++end;
    return end;
}

bool PlainTextLoader::step()
{
    if (m_next >= m_text.size() && m_started)
        return true;
    const qsizetype end = sliceEnd();
    const QString slice = m_text.sliced(m_next, end - m_next);
    if (!m_paste) {
        m_cursor.insertText(slice, QTextCharFormat());
        // The editor's own cursor went along with the first slice. Back at the start, it stays
        // there, and nothing ever needs the end of the text laid out to show where it was.
        if (!m_started)
            editor()->moveCursor(QTextCursor::Start);
    } else if (!m_started) {
        // The selection goes in the same step of undo as the first slice, so that the paste
        // never joins an earlier edit.
        m_cursor.beginEditBlock();
        m_cursor.removeSelectedText();
        m_format = m_cursor.charFormat();
        m_cursor.insertText(slice, m_format);
        m_cursor.endEditBlock();
    } else {
        m_cursor.joinPreviousEditBlock();
        m_cursor.insertText(slice, m_format);
        m_cursor.endEditBlock();
    }
    m_started = true;
    m_next = end;
    return m_next >= m_text.size();
}

void PlainTextLoader::complete()
{
    // The editor's cursor stood where the text went in and went along with it, so it is after
    // the paste already; setting it would show it at once, laying out everything up to it.
    if (m_paste && editor()->textCursor().position() != m_cursor.position()) {
        QTextCursor after = editor()->textCursor();
        after.setPosition(m_cursor.position());
        editor()->setTextCursor(after);
    }
}

void PlainTextLoader::undoPartialWork()
{
    // Part of a text must not pass for all of it: a load leaves the editor empty, a paste is
    // taken back with what it replaced given back.
    if (!m_paste)
        editor()->document()->clear();
    else if (m_started)
        editor()->document()->undo();
}

void PlainTextLoader::giveBack()
{
    m_text = QString();
    m_cursor = QTextCursor();
    if (!m_paste) {
        editor()->document()->setUndoRedoEnabled(m_hadUndo);
        editor()->document()->setModified(false);
    }
}

QString PlainTextLoader::outOfMemoryMessage() const
{
    return m_paste ? QStringLiteral("There is not enough memory to paste a text of %1 characters; nothing was pasted.").arg(m_text.size())
                   : QStringLiteral("There is not enough memory to show a text of %1 characters; the editor was left empty rather than "
                                    "show only part of it.")
                         .arg(m_text.size());
}

} // namespace platform
