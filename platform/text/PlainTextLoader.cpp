// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/PlainTextLoader.h"

#include "platform/text/RichEditBox.h"

#include <QCoreApplication>
#include <QTextDocument>

#include <algorithm>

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
    tailStart_ = text_.size();
}

PlainTextLoader::PlainTextLoader(RichEditBox* editor, const FormattedText& text)
    : PlainTextLoader(editor, text.text())
{
    runs_ = text.runs();
}

PlainTextLoader::PlainTextLoader(RichEditBox* editor, const QTextCursor& at, QString text)
    : SlicedEdit(editor, true)
    , text_(std::move(text))
    , cursor_(at)
    , paste_(true)
{
    hadUndo_ = editor->document()->isUndoRedoEnabled();
    tailStart_ = text_.size();
}

double PlainTextLoader::progress() const
{
    if (isFinished() || text_.isEmpty())
        return 1.0;
    return double(next_ + (text_.size() - tailStart_)) / double(text_.size());
}

qsizetype PlainTextLoader::sliceEnd() const
{
    // The last lines, once in, end what is left; they begin after a whole line end.
    const qsizetype last = tailStart_;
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
    if (next_ >= tailStart_ && started_)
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
            next_ = end;
            insertTail();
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
    return next_ >= tailStart_;
}

// Puts the text's last lines in after the first slice, the rest to go in between. After each
// slice the view reckons its scroll range from the text's last lines, laying them out: at the
// end of a text that keeps growing, those would be new lines every time, each left with a
// layout of its own.
void PlainTextLoader::insertTail()
{
    if (text_.size() - next_ <= 2 * sliceLength)
        return;
    qsizetype lineEnd = text_.size() - sliceLength;
    while (lineEnd >= next_ && !isBreak(text_.at(lineEnd)))
        --lineEnd;
    if (lineEnd < next_)
        return;
    qsizetype start = lineEnd + 1;
    if (text_.at(lineEnd) == u'\r' && text_.at(start) == u'\n')
        ++start;
    const int before = cursor_.position();
    cursor_.insertText(text_.sliced(start), QTextCharFormat());
    cursor_.setPosition(before);
    tailStart_ = start;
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
    // Whole pages between the characters from and to; gives the character where they end.
    const auto release = [&](qsizetype from, qsizetype to) {
        const quintptr first = (base + quintptr(from) * sizeof(QChar) + page - 1) & ~(page - 1);
        const quintptr last = (base + quintptr(to) * sizeof(QChar)) & ~(page - 1);
        if (last <= first)
            return from;
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
        return qsizetype((last - base) / sizeof(QChar));
    };
    if (next_ - releasedHead_ >= releaseStep || (next_ >= tailStart_ && next_ > releasedHead_))
        releasedHead_ = release(releasedHead_, next_);
    if (tailStart_ < text_.size() && !tailReleased_) {
        release(tailStart_, text_.size());
        tailReleased_ = true;
    }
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
