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
    : editor_(editor)
    , text_(std::move(text))
    , cursor_(editor->document())
{
    wasReadOnly_ = editor->isReadOnly();
    hadUndo_ = editor->document()->isUndoRedoEnabled();
    editor->setReadOnly(true);
    editor->document()->setUndoRedoEnabled(false);
    editor->suspendLayout();
    cursor_.movePosition(QTextCursor::End);

    turn_.setInterval(0);
    connect(&turn_, &QTimer::timeout, this, &PlainTextLoader::runSlices);
    turn_.start();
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
    while (!finished_ && !insertSlice()) {
    }
}

bool PlainTextLoader::insertSlice()
{
    if (finished_)
        return true;
    if (next_ < text_.size()) {
        qsizetype end = std::min(next_ + sliceLength, text_.size());
        // A slice must not end between the two halves of a CR LF (that would be two breaks) or of
        // a surrogate pair.
        if (end < text_.size()
            && ((text_.at(end - 1) == u'\r' && text_.at(end) == u'\n') || text_.at(end - 1).isHighSurrogate()))
            ++end;
        // Something may have laid the editor out again meanwhile (a resize does).
        editor_->suspendLayout();
        const bool first = next_ == 0;
        cursor_.insertText(text_.sliced(next_, end - next_), QTextCharFormat());
        next_ = end;
        // The editor's own cursor went along with the first slice. Back at the start, it stays
        // there, and nothing ever needs the end of the text laid out to show where it was.
        if (first)
            editor_->moveCursor(QTextCursor::Start);
        if (next_ < text_.size())
            return false;
    }
    stop();
    Q_EMIT finished();
    return true;
}

void PlainTextLoader::abandon()
{
    if (!finished_)
        stop();
}

void PlainTextLoader::stop()
{
    finished_ = true;
    turn_.stop();
    text_ = QString();
    cursor_ = QTextCursor();
    restoreEditor();
    busy_.hide();
}

void PlainTextLoader::restoreEditor()
{
    editor_->resumeLayout();
    editor_->document()->setUndoRedoEnabled(hadUndo_);
    editor_->document()->setModified(false);
    editor_->setReadOnly(wasReadOnly_);
}

} // namespace platform
