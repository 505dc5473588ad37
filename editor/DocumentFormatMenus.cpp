// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DocumentFormatMenus.h"

#include "editor/DocumentState.h"
#include "editor/StatusLine.h"

#include <QCoreApplication>
#include <QAbstractUndoItem>
#include <QActionGroup>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

namespace Orvel_2_5 {

namespace {

// A change of the line end the file is written with: no character of the text changes, yet
// the saved file does, so it is a step of the document's undo history like any edit.
class LineEndChange : public QAbstractUndoItem {
public:
    // The states are given by value and the change itself is made elsewhere, so the constructor
    // touches nothing; only a later undo or redo applies one of the two line ends.
    LineEndChange(DocumentState& state, LineEnd before, LineEnd after) : state_(&state), before_(before), after_(after) { }
    void undo() override
    {
        if (state_)
            state_->setLineEnd(before_);
    }
    void redo() override
    {
        if (state_)
            state_->setLineEnd(after_);
    }

private:
    // The undo history belongs to the text document and can hold this step after the state is
    // gone; the pointer is then null, and undo and redo do nothing.
    QPointer<DocumentState> state_;
    LineEnd before_;
    LineEnd after_;
};

struct LineEndChoice {
    LineEnd lineEnd;
    const char* label;
};

// The order here is the order of the menu's actions: the check marks are set by index, so an
// action put in among them would shift every mark after it. The labels are only marked for
// translation here and are translated when the menu is built.
const LineEndChoice lineEndChoices[] = {
    { LineEnd::Lf, QT_TRANSLATE_NOOP("DocumentFormatMenus", "LF (Linux, macOS)") },
    { LineEnd::CrLf, QT_TRANSLATE_NOOP("DocumentFormatMenus", "CRLF (Windows)") },
    { LineEnd::Cr, QT_TRANSLATE_NOOP("DocumentFormatMenus", "CR (classic Mac OS)") },
};

} // namespace

DocumentFormatMenus::DocumentFormatMenus(StatusLine& line, DocumentState& state, QTextDocument& document, QObject* parent)
    : QObject(parent)
    , line_(line)
    , state_(&state)
    , document_(&document)
{
    encodingMenu_ = new QMenu(&line);
    encodingMenu_->setObjectName(QStringLiteral("EncodingMenu"));
    reopenMenu_ = encodingMenu_->addMenu(QCoreApplication::translate("DocumentFormatMenus", "Reopen with"));
    reopenMenu_->setObjectName(QStringLiteral("ReopenWithMenu"));
    saveMenu_ = encodingMenu_->addMenu(QCoreApplication::translate("DocumentFormatMenus", "Save with"));
    saveMenu_->setObjectName(QStringLiteral("SaveWithMenu"));
    for (const platform::TextEncoding& encoding : platform::TextEncoding::offered()) {
        // A file's byte-order mark is its own: reopening reads it when it is there.
        if (!encoding.hasByteOrderMark()) {
            QAction* reopen = reopenMenu_->addAction(encoding.displayName());
            // The encoding is captured by value, as the loop's reference ends long before the
            // action is triggered.
            connect(reopen, &QAction::triggered, this, [this, encoding] { Q_EMIT reopenRequested(encoding); });
        }
        QAction* save = saveMenu_->addAction(encoding.displayName());
        save->setCheckable(true);
        // This writes nothing and, unlike a change of line end, adds no undo step here: it only
        // sets the state's encoding.
        connect(save, &QAction::triggered, this, [this, encoding] {
            if (state_)
                state_->setEncoding(encoding);
        });
    }
    connect(encodingMenu_, &QMenu::aboutToShow, this, &DocumentFormatMenus::fillEncodingMenu);
    line.encodingButton()->setMenu(encodingMenu_);

    lineEndMenu_ = new QMenu(&line);
    lineEndMenu_->setObjectName(QStringLiteral("LineEndMenu"));
    // The group makes the line ends exclusive: checking one unchecks the others.
    auto* group = new QActionGroup(lineEndMenu_);
    for (const LineEndChoice& choice : lineEndChoices) {
        QAction* action = lineEndMenu_->addAction(QCoreApplication::translate("DocumentFormatMenus", choice.label));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, lineEnd = choice.lineEnd] {
            if (state_ && document_)
                convertLineEnds(*state_, *document_, lineEnd);
        });
    }
    // The marks are worked out afresh each time the menu opens, because undo, redo or a load can
    // change the line end without going through these actions. Without a state, none is checked.
    connect(lineEndMenu_, &QMenu::aboutToShow, this, [this] {
        const QList<QAction*> actions = lineEndMenu_->actions();
        for (std::size_t i = 0; i < std::size(lineEndChoices); ++i)
            actions.at(qsizetype(i))->setChecked(state_ && state_->lineEnd() == lineEndChoices[i].lineEnd);
    });
    line.lineEndButton()->setMenu(lineEndMenu_);

    connect(&state, &DocumentState::formatChanged, this, &DocumentFormatMenus::showFormat);
    // The signal tells only of later changes, so the line is filled once by hand.
    showFormat();
}

QString DocumentFormatMenus::lineEndName(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        return QStringLiteral("CRLF");
    case LineEnd::Cr:
        return QStringLiteral("CR");
    // Leaves the switch for the return at the end, which also gives a value outside the
    // enumeration a name.
    case LineEnd::Lf:
        break;
    }
    return QStringLiteral("LF");
}

// Changes the state first and then records a step holding both line ends. From CRLF to LF, undo
// sets CRLF again and redo LF. Choosing the current line end returns early, so no empty step
// enters the history.
void DocumentFormatMenus::convertLineEnds(DocumentState& state, QTextDocument& document, LineEnd lineEnd)
{
    const LineEnd before = state.lineEnd();
    if (before == lineEnd || state.isReadOnly())
        return;
    // Set directly, since appending an undo item does not run its redo().
    state.setLineEnd(lineEnd);
    // Without an undo history the new line end still stands, but there is nowhere to record it;
    // leaving here also means no step is allocated that the document would not take.
    if (!document.isUndoRedoEnabled())
        return;
    // Inside an edit block the step marks the document modified, and undoing it back to the
    // saved state clears the mark, as for any edit.
    QTextCursor step(&document);
    step.beginEditBlock();
    // The document owns the step from here on and deletes it when its history is cleared.
    document.appendUndoItem(new LineEndChange(state, before, lineEnd));
    step.endEditBlock();
}

void DocumentFormatMenus::showFormat()
{
    if (!state_)
        return;
    line_.showFormat(state_->encoding().displayName(), lineEndName(state_->lineEnd()));
}

// Runs just before the menu opens, so that it shows the state as it is then. The save actions
// carry only their text, so the current encoding is found by its display name, which therefore has
// to differ between the offered encodings, with and without a byte-order mark.
void DocumentFormatMenus::fillEncodingMenu()
{
    if (!state_)
        return;
    // Only a document read from a file can be read again.
    reopenMenu_->setEnabled(!state_->file().isEmpty());
    saveMenu_->setEnabled(!state_->isReadOnly());
    const QString current = state_->encoding().displayName();
    for (QAction* action : saveMenu_->actions())
        action->setChecked(action->text() == current);
}

} // namespace Orvel_2_5
