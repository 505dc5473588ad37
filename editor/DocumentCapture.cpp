// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DocumentCapture.h"

#include "editor/LineEnds.h"

#include <QElapsedTimer>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>

namespace Orvel_2_5 {

namespace {

using platform::SnapshotRun;

SnapshotRun runOf(const QTextCharFormat& format, qsizetype length)
{
    SnapshotRun run;
    run.length = length;
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::Bold)
        run.flags |= SnapshotRun::Bold;
    if (format.fontItalic())
        run.flags |= SnapshotRun::Italic;
    if (format.fontStrikeOut())
        run.flags |= SnapshotRun::Strikethrough;
    if (isFileLineSeparatorFormat(format))
        run.flags |= SnapshotRun::FileLineSeparator;
    run.underline = quint8(format.underlineStyle());
    return run;
}

void appendRun(QList<SnapshotRun>& runs, const SnapshotRun& run)
{
    if (run.length <= 0)
        return;
    if (!runs.isEmpty() && runs.back().flags == run.flags && runs.back().underline == run.underline) {
        runs.back().length += run.length;
        return;
    }
    runs.append(run);
}

// Splits runs so that one starts at position (no-op when one does); the index of that run.
qsizetype splitAt(QList<SnapshotRun>& runs, qsizetype position)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (start == position)
            return i;
        if (position < start + runs[i].length) {
            SnapshotRun tail = runs[i];
            tail.length = start + runs[i].length - position;
            runs[i].length = position - start;
            runs.insert(i + 1, tail);
            return i + 1;
        }
        start += runs[i].length;
    }
    return runs.size();
}

// Documents up to this many characters are taken in one go; a larger one a slice at a time,
// so that a key typed meanwhile waits for one slice at most.
constexpr int kAtOnce = 1 << 16;

} // namespace

DocumentCapture::DocumentCapture(QTextDocument* document, QObject* parent)
    : QObject(parent)
    , document_(document)
{
    next_.setSingleShot(true);
    next_.setInterval(0);
    connect(&next_, &QTimer::timeout, this, &DocumentCapture::slice);
    // A document tells of its changes only once it has a layout; without the changes the part
    // already taken would go stale unseen.
    document->documentLayout();
    connect(document, &QTextDocument::contentsChange, this, &DocumentCapture::documentChanged);
}

void DocumentCapture::read(const QTextDocument& document, int from, int to, QString& text, QList<SnapshotRun>& runs)
{
    // The last paragraph's break is the document's own and is never part of the text.
    to = std::min(to, document.characterCount() - 1);
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        const int blockStart = block.position();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start >= end)
                continue;
            text += QStringView(fragment.text()).sliced(start - fragment.position(), end - start);
            appendRun(runs, runOf(fragment.charFormat(), end - start));
        }
        const int breakAt = blockStart + block.length() - 1;
        if (breakAt >= from && breakAt < to) {
            // A paragraph break shows no format; a plain one keeps the runs the same however the
            // text was taken.
            text += QLatin1Char('\n');
            appendRun(runs, SnapshotRun { 1, 0, 0 });
        }
    }
}

void DocumentCapture::start()
{
    cancel();
    if (!document_)
        return;
    running_ = true;
    if (document_->characterCount() <= kAtOnce) {
        slice();
        return;
    }
    next_.start();
}

void DocumentCapture::cancel()
{
    running_ = false;
    next_.stop();
    frontier_ = 0;
    text_.clear();
    runs_.clear();
}

void DocumentCapture::slice()
{
    if (!running_ || !document_)
        return;
    QElapsedTimer clock;
    clock.start();
    const int end = document_->characterCount() - 1;
    // Some hundreds of paragraphs at a time between looks at the clock.
    while (frontier_ < end) {
        const QTextBlock first = document_->findBlock(int(frontier_));
        QTextBlock last = first;
        for (int i = 0; i < 512 && last.next().isValid(); ++i)
            last = last.next();
        const int to = std::min(end, last.position() + last.length());
        read(*document_, int(frontier_), to, text_, runs_);
        frontier_ = to;
        if (clock.elapsed() >= sliceMs && frontier_ < end) {
            next_.start();
            return;
        }
    }
    running_ = false;
    // What was spliced in must add up to the document; when it does not, take it again.
    if (text_.size() != end) {
        start();
        return;
    }
    QString text = std::move(text_);
    QList<SnapshotRun> runs = std::move(runs_);
    text_.clear();
    runs_.clear();
    frontier_ = 0;
    Q_EMIT finished(text, runs);
}

void DocumentCapture::truncate(qsizetype at)
{
    text_.truncate(at);
    const qsizetype index = splitAt(runs_, at);
    runs_.resize(index);
    frontier_ = at;
}

void DocumentCapture::documentChanged(int position, int charsRemoved, int charsAdded)
{
    if (!running_ || position >= frontier_)
        return;
    if (position + charsRemoved > frontier_) {
        truncate(position);
        return;
    }
    QString added;
    QList<SnapshotRun> addedRuns;
    read(*document_, position, position + charsAdded, added, addedRuns);
    if (added.size() != charsAdded) {
        truncate(position);
        return;
    }
    text_.replace(position, charsRemoved, added);
    const qsizetype first = splitAt(runs_, position);
    const qsizetype last = splitAt(runs_, position + charsRemoved);
    runs_.remove(first, last - first);
    for (qsizetype i = 0; i < addedRuns.size(); ++i)
        runs_.insert(first + i, addedRuns[i]);
    frontier_ += charsAdded - charsRemoved;
}

} // namespace Orvel_2_5
