// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/OutsideChanges.h"

#include "editor/DocumentSaver.h"
#include "editor/DocumentState.h"
#include "editor/FileChangeBar.h"
#include "editor/LineEnds.h"
#include "editor/StatusLine.h"

#include "import/OpenTextFile.h"

#include "platform/errors/ErrorReporter.h"
#include "platform/io/FileIdentity.h"
#include "platform/text/RichEditBox.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextDocument>

namespace Orvel_2_5 {

// Compares the document's file on disk with the identity kept in DocumentState and, on a
// difference, takes in the new text or shows the bar. The watch, the end of a save and direct
// calls all lead to check(), which decides between a missing file, a reload and a question to the
// user. reload() reads the file in a coroutine, then waits for the editor's plainTextLoaded before
// it records the new file state; reloading_ keeps check() out while the read runs.
OutsideChanges::OutsideChanges(platform::RichEditBox* editor, DocumentState* state, DocumentSaver* saver, FileChangeBar* bar,
                               StatusLine* statusLine, QObject* parent)
    : QObject(parent)
    , editor_(editor)
    , state_(state)
    , saver_(saver)
    , bar_(bar)
    , statusLine_(statusLine)
{
    // The watch follows the document to another file; the file it has already is passed to the
    // watch at the end of this constructor.
    connect(state, &DocumentState::documentFileChanged, &watch_, &platform::FileWatch::watch);
    connect(&watch_, &platform::FileWatch::changed, this, &OutsideChanges::fileChanged);
    // What the program itself wrote is the document's file now; a change that came while it
    // wrote is looked at once the write is over.
    connect(saver, &DocumentSaver::writeFinished, this, [this] {
        // A difference that is still there leaves the bar up, and check() then judges it.
        if (state_ && bar_ && !state_->fileIdentity().differsFrom(platform::FileIdentity::current(state_->file(), state_->fileIdentity())))
            bar_->hide();
        check();
    });
    connect(bar, &FileChangeBar::reloadChosen, this, [this] { reload(true); });
    connect(bar, &FileChangeBar::keepChosen, this, &OutsideChanges::keepMine);
    // The bar's button had the focus; the text takes it back once the bar goes.
    for (auto chosen : { &FileChangeBar::reloadChosen, &FileChangeBar::keepChosen }) {
        connect(bar, chosen, this, [this] {
            if (editor_)
                editor_->setFocus(Qt::OtherFocusReason);
        });
    }
    watch_.watch(state->file());
}

void OutsideChanges::fileChanged(const QString& path)
{
    // A change reported for a file the document has since left is ignored.
    if (state_ && path == state_->file())
        check();
}

void OutsideChanges::check()
{
    if (!state_ || !editor_ || !bar_ || state_->file().isEmpty() || reloading_)
        return;
    // Nothing is lost by returning here: writeFinished calls check() again.
    if (saver_ && saver_->isSaving())
        return;
    // Comes before the comparison, so that it is brought up to date even when the identity is
    // unchanged.
    state_->updateFileReadOnly();
    const platform::FileIdentity& known = state_->fileIdentity();
    const platform::FileIdentity now = platform::FileIdentity::current(state_->file(), known);
    if (!known.differsFrom(now))
        return;
    if (!now.exists) {
        // The text is all there is of the document now: it must be saved to be kept.
        state_->setFileIdentity(now);
        editor_->document()->setModified(true);
        bar_->showGone();
        return;
    }
    // Only a text that is fully loaded and has no unsaved changes is replaced without asking.
    // Otherwise the known identity stays as it was, so the next check still sees the difference.
    if (!editor_->document()->isModified() && !editor_->isLoadingPlainText()) {
        reload(true);
        return;
    }
    bar_->showChanged();
}

platform::FireAndForget OutsideChanges::reload(bool keepPosition)
{
    // This object may be destroyed during the read, so self is tested before a member is touched
    // again.
    const QPointer<OutsideChanges> self(this);
    if (!state_ || !editor_)
        co_return;
    reloading_ = true;
    const QString path = state_->file();
    std::optional<textimport::TextFile> file;
    std::exception_ptr failure;
    try {
        file = co_await textimport::readTextFile(editor_, path);
    } catch (...) {
        // Kept rather than reported here, so that reloading_ is cleared after a failure too; left
        // set, it would make check() return early from then on.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    reloading_ = false;
    if (failure) {
        platform::ErrorReporter::report(failure);
        co_return;
    }
    // If the document went to another file during the read, this text belongs to the old one and
    // is dropped.
    if (!file || !editor_ || !state_ || state_->file() != path)
        co_return;

    // Taken after the read, so that cursor moves and scrolling done meanwhile count.
    const int cursor = editor_->textCursor().position();
    const int vertical = editor_->verticalScrollBar()->value();
    const int horizontal = editor_->horizontalScrollBar()->value();
    const platform::FileIdentity identity = file->identity;
    const platform::TextEncoding encoding = file->encoding;
    const LineEnd lineEnd = lineEndOf(file->text);
    // The lambda needs its own connection to undo it, but that exists only once connect() has
    // returned. It therefore captures a shared holder that is filled afterwards, and disconnects
    // on its first run so that later loads do not repeat it.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(editor_, &platform::RichEditBox::plainTextLoaded, this,
                          [this, connection, cursor, vertical, horizontal, keepPosition, identity, encoding, lineEnd, path] {
                              disconnect(*connection);
                              if (!editor_ || !state_)
                                  return;
                              QTextDocument* document = editor_->document();
                              markFileLineSeparators(*document);
                              state_->setFile(path, lineEnd);
                              state_->setFileIdentity(identity);
                              state_->setEncoding(encoding);
                              if (keepPosition) {
                                  QTextCursor at(document);
                                  // characterCount() includes the final paragraph separator, so
                                  // the last valid position is one less: with "abc" the count is
                                  // 4, and an old cursor at 10 goes to 3.
                                  at.setPosition(std::clamp(cursor, 0, document->characterCount() - 1));
                                  editor_->setTextCursor(at);
                                  editor_->verticalScrollBar()->setValue(vertical);
                                  editor_->horizontalScrollBar()->setValue(horizontal);
                              }
                              document->setModified(false);
                              if (bar_)
                                  bar_->hide();
                              if (statusLine_)
                                  statusLine_->showMessage(
                                      QCoreApplication::translate("OutsideChanges", "Reloaded %1: another program changed it").arg(state_->displayName()));
                              Q_EMIT reloaded();
                          });
    // Comes after the connect, so the signal is caught even if it is emitted within this call.
    editor_->loadPlainText(file->text);
}

// For a file that still exists nothing is recorded: the known identity stays as it was.
void OutsideChanges::keepMine()
{
    // The user's text stays as it is; saving it over the other program's asks first.
    if (editor_ && state_ && !state_->fileIdentity().exists)
        editor_->document()->setModified(true);
}

} // namespace Orvel_2_5
