#include "PlainTextLoader.h"

#include "RichEditBox.h"

#include <QTextDocument>

namespace platform {

namespace {

// Characters per insertion: small enough that one turn of the event loop stays short.
constexpr qsizetype sliceLength = 64 * 1024;
// Work done per turn of the event loop before input and painting get their turn.
constexpr qint64 turnBudgetMs = 12;

// An edit block over cursor's document while it lives, when wanted: many small insertions (runs of
// a formatted text) are then one change to the views; one large insertion gains nothing by it.
class EditBlock {
public:
    EditBlock(QTextCursor& cursor, bool wanted)
        : cursor_(wanted ? &cursor : nullptr)
    {
        if (cursor_)
            cursor_->beginEditBlock();
    }
    ~EditBlock()
    {
        if (cursor_)
            cursor_->endEditBlock();
    }
    EditBlock(const EditBlock&) = delete;
    EditBlock& operator=(const EditBlock&) = delete;

private:
    QTextCursor* cursor_;
};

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

PlainTextLoader::PlainTextLoader(RichEditBox* editor, const FormattedText& text)
    : PlainTextLoader(editor, text.text())
{
    runs_ = text.runs();
}

void PlainTextLoader::runSlices()
{
    if (finished_)
        return;
    QElapsedTimer clock;
    clock.start();
    bool allIn = false;
    {
        // One edit block per turn, so that the document tells its views once, not run by run.
        const EditBlock block(cursor_, !runs_.isEmpty());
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
    if (finished_)
        return;
    {
        const EditBlock block(cursor_, !runs_.isEmpty());
        while (!insertSlice()) {
        }
    }
    complete();
}

bool PlainTextLoader::insertSlice()
{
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
        if (runs_.isEmpty())
            cursor_.insertText(text_.sliced(next_, end - next_), QTextCharFormat());
        else
            insertRuns(end);
        next_ = end;
        // The editor's own cursor went along with the first slice. Back at the start, it stays
        // there, and nothing ever needs the end of the text laid out to show where it was.
        if (first)
            editor_->moveCursor(QTextCursor::Start);
        if (next_ < text_.size())
            return false;
    }
    return true;
}

void PlainTextLoader::complete()
{
    stop();
    Q_EMIT finished();
}

// Inserts the text from next_ to end, run by run, each in its format.
void PlainTextLoader::insertRuns(qsizetype end)
{
    qsizetype at = next_;
    while (at < end && run_ < runs_.size()) {
        const FormattedRun& run = runs_.at(run_);
        const qsizetype length = std::min(run.length - runOffset_, end - at);
        cursor_.insertText(text_.sliced(at, length), charFormat(run.format));
        at += length;
        runOffset_ += length;
        if (runOffset_ == run.length) {
            ++run_;
            runOffset_ = 0;
        }
    }
    // Runs that fall short of the text leave the rest plain rather than lose it.
    if (at < end)
        cursor_.insertText(text_.sliced(at, end - at), QTextCharFormat());
}

const QTextCharFormat& PlainTextLoader::charFormat(const CharacterFormat& format)
{
    // A document uses a handful of formats; building each once keeps the runs cheap.
    for (const auto& [key, value] : std::as_const(formats_))
        if (key == format)
            return value;
    formats_.append({ format, format.toCharFormat() });
    return formats_.constLast().second;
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
    runs_ = {};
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
