// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/IndentKeys.h"

#include "editor/DocumentKind.h"

#include "platform/text/RichEditBox.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

namespace Orvel_2_5 {

// Filters the editor's key presses and turns Tab, Shift+Tab and Enter into indentation edits;
// other keys pass through untouched. Each edit asks indentation() for the current unit, which is
// decided on first need and cached until setFileName() drops it or, if the text did not supply it,
// until the document's revision changes.
IndentKeys::IndentKeys(platform::RichEditBox& editor, QObject* parent)
    : QObject(parent)
    , editor_(&editor)
{
    editor.installEventFilter(this);
}

void IndentKeys::setFileName(const QString& fileName)
{
    fileName_ = fileName;
    decided_.reset();
}

Indentation IndentKeys::indentation()
{
    const QTextDocument& document = *editor_->document();
    // A unit read from the text stays through later edits; one taken from the language is decided
    // again at the next revision.
    if (!decided_ || (!fromText_ && document.revision() != revision_)) {
        decided_ = Indentation::forDocument(document, fileName_);
        fromText_ = !Indentation::unitUsedIn(document).isEmpty();
        revision_ = document.revision();
    }
    return *decided_;
}

bool IndentKeys::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: a dying editor still sends events, and is no editor any more by then.
    if (event->type() != QEvent::KeyPress || watched != editor_)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the numeric keypad carries this modifier and would otherwise not count as plain
    // Enter.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool tab = key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier;
    // Qt usually reports Shift+Tab as Key_Backtab, but it can also arrive as Tab with Shift.
    const bool backtab = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && modifiers == Qt::ShiftModifier);
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    if (!tab && !backtab && !enter)
        return false;
    if (editor_->isReadOnly())
        return tab || backtab; // the focus stays in the text all the same
    QTextCursor cursor = editor_->textCursor();
    if (tab) {
        const Indentation current = indentation();
        if (Indentation::selectsLines(cursor))
            current.indentLines(cursor);
        else if (DocumentKind::forFileName(fileName_).kind() == DocumentKind::Source)
            current.insertIndent(cursor);
        else
            cursor.insertText(QStringLiteral("\t"));
    } else if (backtab) {
        // Nothing to remove still consumes the key, or the focus would move.
        if (!indentation().unindentLines(cursor))
            return true;
    } else {
        indentation().breakLine(cursor);
    }
    // textCursor() gave a copy, so the new position and selection show only once set back.
    editor_->setTextCursor(cursor);
    editor_->ensureCursorVisible();
    return true;
}

} // namespace Orvel_2_5
