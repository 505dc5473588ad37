#include "CharFormatChange.h"

#include "RichEditBox.h"

#include <QTextDocument>

namespace platform {

namespace {

// Characters per merge: one takes about 2.5 ms on plain prose.
constexpr int sliceLength = 256 * 1024;

} // namespace

CharFormatChange::CharFormatChange(RichEditBox* editor, int start, int end, QTextCharFormat change)
    : SlicedEdit(editor, true)
    , m_cursor(editor->document())
    , m_change(std::move(change))
    , m_next(start)
    , m_end(end)
{
}

bool CharFormatChange::step()
{
    // The end is counted from the start: the text does not change while this runs (the editor
    // is read-only), and a merge never changes its length.
    const int end = std::min(m_next + sliceLength, m_end);
    m_cursor.setPosition(m_next);
    m_cursor.setPosition(end, QTextCursor::KeepAnchor);
    if (!m_started)
        m_cursor.beginEditBlock();
    else
        m_cursor.joinPreviousEditBlock();
    m_started = true;
    m_cursor.mergeCharFormat(m_change);
    m_cursor.endEditBlock();
    m_next = end;
    return m_next >= m_end;
}

void CharFormatChange::undoPartialWork()
{
    if (m_started)
        editor()->document()->undo();
}

QString CharFormatChange::outOfMemoryMessage() const
{
    return QStringLiteral("There is not enough memory to change the format of the whole selection; it was left as it was.");
}

} // namespace platform
