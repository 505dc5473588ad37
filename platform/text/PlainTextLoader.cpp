// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/PlainTextLoader.h"

#include "platform/text/RichEditBox.h"
#include "platform/text/TextPieces.h"

#include <QCoreApplication>
#include <QTextDocument>

#include <algorithm>
#include <system_error>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// Characters per insertion: small enough that one slice stays well inside a turn's budget.
constexpr qsizetype sliceLength = 64 * 1024;
// A loaded text of at least this many characters gives back the memory of what is in, at least
// this many characters at a time.
constexpr qsizetype releasedLength = 1 << 20;
constexpr qsizetype releaseStep = 1 << 19;
// A plain text at least this long has its pieces built on a thread while its first slice shows.
constexpr qsizetype piecesLength = 4 * sliceLength;
// How long the editor waits between looks at the pieces' thread.
constexpr int piecesPollMs = 10;

bool isBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

} // namespace

PlainTextLoader::PlainTextLoader(RichEditBox* editor, QString text)
    : SlicedEdit(editor, false, true)
    , text_(std::move(text))
    , cursor_(editor->document())
    , paste_(false)
{
    hadUndo_ = editor->document()->isUndoRedoEnabled();
    editor->document()->setUndoRedoEnabled(false);
    cursor_.movePosition(QTextCursor::End);
    total_ = text_.size();
}

PlainTextLoader::PlainTextLoader(RichEditBox* editor, const FormattedText& text)
    : PlainTextLoader(editor, text.text())
{
    runs_ = text.runs();
}

PlainTextLoader::~PlainTextLoader()
{
    stopPieces();
}

PlainTextLoader::PlainTextLoader(RichEditBox* editor, const QTextCursor& at, QString text)
    : SlicedEdit(editor, true)
    , text_(std::move(text))
    , cursor_(at)
    , paste_(true)
{
    hadUndo_ = editor->document()->isUndoRedoEnabled();
    total_ = text_.size();
}

double PlainTextLoader::progress() const
{
    if (isFinished() || total_ == 0)
        return 1.0;
    if (build_)
        return std::min(0.99, double(build_->progress.load(std::memory_order_relaxed)) / double(total_));
    return double(next_) / double(total_);
}

qsizetype PlainTextLoader::sliceEnd() const
{
    const qsizetype last = text_.size();
    qsizetype end = std::min(next_ + sliceLength, last);
    // Text added to one paragraph has the whole paragraph laid out again, so a long line goes in
    // whole rather than a slice at a time (which would lay it out once per slice).
    if (end < last && std::none_of(text_.cbegin() + next_, text_.cbegin() + end, isBreak)) {
        const auto next = std::find_if(text_.cbegin() + end, text_.cbegin() + last, isBreak);
        end = next == text_.cbegin() + last ? last : (next - text_.cbegin()) + 1;
    }
    // A slice must not end between the two halves of a CR LF (that would be two breaks) or of a
    // surrogate pair.
    if (end < last && ((text_.at(end - 1) == u'\r' && text_.at(end) == u'\n') || text_.at(end - 1).isHighSurrogate()))
        ++end;
    return end;
}

bool PlainTextLoader::step()
{
    if (build_)
        return piecesStep();
    if (next_ >= text_.size() && started_)
        return true;
    const qsizetype end = sliceEnd();
    const QString slice = runs_.isEmpty() ? text_.sliced(next_, end - next_) : QString();
    if (!paste_ && !runs_.isEmpty()) {
        // One edit block per slice, so that the document tells its views once, not run by run.
        cursor_.beginEditBlock();
        insertRuns(end);
        cursor_.endEditBlock();
        if (!started_)
            editor()->moveCursor(QTextCursor::Start);
    } else if (!paste_) {
        cursor_.insertText(slice, QTextCharFormat());
        // The editor's own cursor went along with the first slice. Back at the start, it stays
        // there, and nothing ever needs the end of the text laid out to show where it was.
        if (!started_) {
            editor()->moveCursor(QTextCursor::Start);
            if (text_.size() >= piecesLength && end < text_.size()) {
                started_ = true;
                next_ = end;
                // Without a thread the rest goes in slice by slice.
                return !startPieces() && next_ >= text_.size();
            }
        }
    } else if (!started_) {
        // The selection goes in the same step of undo as the first slice, so that the paste
        // never joins an earlier edit.
        cursor_.beginEditBlock();
        cursor_.removeSelectedText();
        format_ = cursor_.charFormat();
        cursor_.insertText(slice, format_);
        cursor_.endEditBlock();
    } else {
        cursor_.joinPreviousEditBlock();
        cursor_.insertText(slice, format_);
        cursor_.endEditBlock();
    }
    started_ = true;
    next_ = end;
    releaseTakenText();
    return next_ >= text_.size();
}

// Hands the whole text to a thread that builds the document's pieces for it; the first slice is
// in the editor already and is part of them. False, the text kept, when no thread can be had.
bool PlainTextLoader::startPieces()
{
    build_ = std::make_shared<Build>();
    kept_ = editor()->document()->characterCount() - 1;
    build_->target = TextPieces::targetOf(*editor()->document());
    build_->text = std::move(text_);
    try {
        builder_ = std::thread([build = build_] {
            try {
                build->pieces = std::make_unique<TextPieces>(std::move(build->text), build->target, build->cancel, build->progress);
            } catch (const std::bad_alloc&) {
                build->outOfMemory = true;
            }
            build->done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the text is still the loader's own.
        text_ = std::move(build_->text);
        build_.reset();
        return false;
    }
    cursor_ = QTextCursor();
    waitBetweenTurns(piecesPollMs);
    return true;
}

bool PlainTextLoader::piecesStep()
{
    if (!build_->done.load(std::memory_order_acquire) && !hurry_) {
        endTurn();
        return false;
    }
    builder_.join();
    const std::shared_ptr<Build> build = std::exchange(build_, nullptr);
    if (build->outOfMemory)
        throw std::bad_alloc();
    QTextDocument* document = editor()->document();
    if (!build->pieces->install(*document)) {
        // Something changed the document while the pieces were built: what is not in yet goes
        // in the slow way, from the pieces' own text.
        text_ = build->pieces->textFrom(kept_);
        build->pieces.reset();
        next_ = 0;
        total_ = text_.size();
        cursor_ = QTextCursor(document);
        cursor_.movePosition(QTextCursor::End);
        waitBetweenTurns(0);
        return text_.isEmpty();
    }
    return true;
}

void PlainTextLoader::stopPieces()
{
    if (build_)
        build_->cancel = true;
    if (builder_.joinable())
        builder_.join();
    build_.reset();
}

void PlainTextLoader::hurry()
{
    hurry_ = true;
}

void PlainTextLoader::releaseTakenText()
{
    // What is in the editor is never read from the text again. Held by the loader alone, its
    // pages go back to the system as they go in, so that the whole text and the whole document
    // are never in memory together.
    if (paste_ || text_.size() < releasedLength || text_.data_ptr().isShared())
        return;
    const auto page = quintptr(::sysconf(_SC_PAGESIZE));
    const auto base = reinterpret_cast<quintptr>(text_.constData());
    if (next_ - releasedHead_ < releaseStep && (next_ < text_.size() || next_ <= releasedHead_))
        return;
    const quintptr first = (base + quintptr(releasedHead_) * sizeof(QChar) + page - 1) & ~(page - 1);
    const quintptr last = (base + quintptr(next_) * sizeof(QChar)) & ~(page - 1);
    if (last <= first)
        return;
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    releasedHead_ = qsizetype((last - base) / sizeof(QChar));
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

void PlainTextLoader::complete()
{
    // The editor's cursor stood where the text went in and went along with it, so it is after
    // the paste already; setting it would show it at once, laying out everything up to it.
    if (paste_ && editor()->textCursor().position() != cursor_.position()) {
        QTextCursor after = editor()->textCursor();
        after.setPosition(cursor_.position());
        editor()->setTextCursor(after);
    }
}

void PlainTextLoader::undoPartialWork()
{
    // Part of a text must not pass for all of it: a load leaves the editor empty, a paste is
    // taken back with what it replaced given back.
    if (!paste_)
        editor()->document()->clear();
    else if (started_)
        editor()->document()->undo();
}

void PlainTextLoader::giveBack()
{
    stopPieces();
    text_ = QString();
    runs_ = {};
    cursor_ = QTextCursor();
    if (!paste_) {
        editor()->document()->setUndoRedoEnabled(hadUndo_);
        editor()->document()->setModified(false);
    }
}

QString PlainTextLoader::outOfMemoryMessage() const
{
    return paste_ ? QCoreApplication::translate("PlainTextLoader", "There is not enough memory to paste a text of %1 characters; nothing was pasted.").arg(text_.size())
                   : QCoreApplication::translate("PlainTextLoader", "There is not enough memory to show a text of %1 characters; the editor was left empty rather than "
                                    "show only part of it.")
                         .arg(text_.size());
}

} // namespace platform
