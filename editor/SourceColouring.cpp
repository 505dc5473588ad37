// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/SourceColouring.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace Orvel_2_5 {

namespace {

// A paragraph's user state: -1 before it was ever worked out, else the index of its end state
// shifted past three bits: worked out from the right start state, its formats laid on, and
// formats of ours in its layout at all.
constexpr int freshBit = 1;
constexpr int paintedBit = 2;
constexpr int hasFormatsBit = 4; // its layout holds formats of ours, painted or from before
constexpr int flagBits = 3;

// A line longer than this is shown uncoloured and hands its start state on unchanged: analysing
// it could hold the window longer than a slice.
constexpr int longestColouredLine = 20000;
// How many paragraphs an edit works out before it leaves the rest to the slices.
constexpr int blocksPerEdit = 64;
// How long one slice works before the event loop gets a turn.
constexpr qint64 sliceMilliseconds = 8;
// Paragraphs beyond the shown ones that get their formats, so a short scroll finds them ready.
constexpr int shownMargin = 40;

bool isFresh(const QTextBlock& block)
{
    return block.userState() >= 0 && (block.userState() & freshBit);
}

bool isPainted(const QTextBlock& block)
{
    return block.userState() >= 0 && (block.userState() & paintedBit);
}

void markStale(QTextBlock& block)
{
    if (block.userState() >= 0)
        block.setUserState(block.userState() & ~(freshBit | paintedBit));
}

} // namespace

// The stretch of the document whose layouts got new formats: laid out again in one go.
struct SourceColouring::DirtyRange {
    int from = -1;
    int to = -1;

    void add(const QTextBlock& block)
    {
        const int start = block.position();
        const int end = start + block.length();
        from = from < 0 ? start : std::min(from, start);
        to = std::max(to, end);
    }
};

SourceColouring::SourceColouring(QTextDocument& document, QObject* parent) : QObject(parent), document_(document)
{
    slice_.setSingleShot(true);
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, &SourceColouring::colourSlice);
    connect(&document_, &QTextDocument::contentsChange, this, &SourceColouring::contentsChange);
    blockCount_ = document_.blockCount();
}

SourceColouring::~SourceColouring() = default;

void SourceColouring::setView(std::function<std::pair<int, int>()> shownBlocks)
{
    shownBlocks_ = std::move(shownBlocks);
    viewChanged();
}

std::pair<int, int> SourceColouring::shownBlocks(const QAbstractScrollArea& view, const QTextDocument& document)
{
    const int count = document.blockCount();
    const int top = view.verticalScrollBar()->value();
    const int height = view.viewport()->height();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    if (qobject_cast<QPlainTextDocumentLayout*>(layout)) {
        // A plain text layout scrolls by lines: one a paragraph unwrapped, each of a paragraph's
        // wrapped lines otherwise, which the document counts in its tree.
        const int lineHeight = std::max(1, QFontMetrics(document.defaultFont()).lineSpacing());
        const QTextBlock first = document.findBlockByLineNumber(top);
        const QTextBlock last = document.findBlockByLineNumber(top + height / lineHeight + 1);
        return { first.isValid() ? first.blockNumber() : count - 1, last.isValid() ? last.blockNumber() : count - 1 };
    }
    // The first paragraph whose bottom lies below y: paragraphs lie one under the other.
    const auto firstBelow = [&](qreal y) {
        int low = 0;
        int high = count - 1;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (layout->blockBoundingRect(document.findBlockByNumber(middle)).bottom() <= y)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };
    return { firstBelow(top), firstBelow(top + height) };
}

void SourceColouring::viewChanged()
{
    if (language_)
        paintShown();
}

void SourceColouring::setLanguage(std::shared_ptr<const highlight::Language> language, std::vector<QTextCharFormat> formats)
{
    if (language == language_ && formats == formats_)
        return;
    slice_.stop();
    clearColours();
    language_ = std::move(language);
    formats_ = std::move(formats);
    states_.clear();
    frontier_ = 0;
    blockCount_ = document_.blockCount();
    if (!language_) {
        Q_EMIT coloured();
        return;
    }
    states_.push_back(language_->initialState());
    slice_.start();
}

bool SourceColouring::isColoured() const
{
    return !language_ || frontier_ >= document_.blockCount();
}

void SourceColouring::finish()
{
    while (language_ && !isColoured()) {
        slice_.stop();
        colourSlice();
    }
}

void SourceColouring::clearColours()
{
    DirtyRange dirty;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        if (block.userState() >= 0 && (block.userState() & hasFormatsBit)) {
            block.layout()->clearFormats();
            dirty.add(block);
        }
        block.setUserState(-1);
    }
    if (dirty.from >= 0)
        document_.markContentsDirty(dirty.from, dirty.to - dirty.from);
}

highlight::State SourceColouring::startStateOf(const QTextBlock& block) const
{
    const QTextBlock previous = block.previous();
    if (!previous.isValid())
        return states_.front();
    return states_[std::size_t(previous.userState() >> flagBits)];
}

int SourceColouring::intern(const highlight::State& state)
{
    // Most lines end where they began; then the few states a text ever needs are near the end.
    const std::size_t look = std::min<std::size_t>(states_.size(), 256);
    for (std::size_t back = 1; back <= look; ++back) {
        if (states_[states_.size() - back] == state)
            return int(states_.size() - back);
    }
    states_.push_back(state);
    return int(states_.size() - 1);
}

std::pair<int, int> SourceColouring::shown() const
{
    if (!shownBlocks_)
        return { 0, std::numeric_limits<int>::max() };
    const auto [first, last] = shownBlocks_();
    return { std::max(0, first - shownMargin), last + shownMargin };
}

// Works out block from the end state of the one before it (which must be fresh), lays its formats
// on when paint says so, and tells whether its end state changed.
bool SourceColouring::work(QTextBlock& block, bool paintIt, DirtyRange& dirty)
{
    const highlight::State start = startStateOf(block);
    spans_.clear();
    highlight::State end = start;
    const QString text = block.text();
    if (text.size() <= longestColouredLine)
        end = language_->highlightLine(text, start, spans_);
    const int before = block.userState();
    const int index = intern(end);
    const bool changed = before < 0 || (before >> flagBits) != index;
    block.setUserState((index << flagBits) | freshBit | (before >= 0 ? before & hasFormatsBit : 0));
    if (paintIt)
        paint(block, spans_, dirty);
    return changed;
}

void SourceColouring::paint(QTextBlock& block, const std::vector<highlight::Span>& spans, DirtyRange& dirty)
{
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(qsizetype(spans.size()));
    for (const highlight::Span& span : spans) {
        if (span.style < 0 || std::size_t(span.style) >= formats_.size() || formats_[std::size_t(span.style)].isEmpty())
            continue;
        ranges.append({ span.start, span.length, formats_[std::size_t(span.style)] });
    }
    QTextLayout* layout = block.layout();
    const int flags = ranges.isEmpty() ? paintedBit : paintedBit | hasFormatsBit;
    block.setUserState((block.userState() & ~hasFormatsBit) | flags);
    if (layout->formats() == ranges)
        return;
    layout->setFormats(ranges);
    dirty.add(block);
}

void SourceColouring::paintShown()
{
    const auto [first, last] = shown();
    if (!shownBlocks_)
        return; // without a view, every paragraph is painted as it is worked out
    DirtyRange dirty;
    QTextBlock block = document_.findBlockByNumber(first);
    for (; block.isValid() && block.blockNumber() <= last; block = block.next()) {
        if (!isFresh(block) || isPainted(block))
            continue;
        // Worked out before it was shown: its spans come again from the same start state.
        const QString text = block.text();
        spans_.clear();
        if (text.size() <= longestColouredLine)
            language_->highlightLine(text, startStateOf(block), spans_);
        paint(block, spans_, dirty);
    }
    if (dirty.from >= 0)
        document_.markContentsDirty(dirty.from, dirty.to - dirty.from);
}

void SourceColouring::contentsChange(int position, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    const int count = document_.blockCount();
    const int delta = count - blockCount_;
    blockCount_ = count;
    if (!language_)
        return;
    QTextBlock block = document_.findBlock(position);
    if (!block.isValid())
        return;
    const QTextBlock lastChanged = document_.findBlock(position + charsAdded);
    const int first = block.blockNumber();
    const int last = lastChanged.isValid() ? lastChanged.blockNumber() : count - 1;
    if (frontier_ > first)
        frontier_ = std::max(first, frontier_ + delta);
    // A block's number is a walk up the tree: a whole file comes in as one change.
    const QTextBlock pastLast = lastChanged.isValid() ? lastChanged.next() : QTextBlock();
    for (QTextBlock stale = block; stale.isValid() && stale != pastLast; stale = stale.next())
        markStale(stale);

    // Typing: the changed paragraphs and those their state reaches get their colours now.
    if (first == 0 || isFresh(block.previous())) {
        const auto [shownFirst, shownLast] = shown();
        DirtyRange dirty;
        int worked = 0;
        while (block.isValid() && worked < blocksPerEdit) {
            const int number = block.blockNumber();
            const bool changed = work(block, number >= shownFirst && number <= shownLast, dirty);
            ++worked;
            block = block.next();
            if (!block.isValid())
                break;
            if (changed)
                markStale(block);
            if (number >= last && !changed && isFresh(block))
                break;
        }
        if (block.isValid() && !isFresh(block))
            frontier_ = std::min(frontier_, block.blockNumber());
        if (!block.isValid())
            frontier_ = std::max(frontier_, count);
        if (dirty.from >= 0)
            document_.markContentsDirty(dirty.from, dirty.to - dirty.from);
    } else {
        frontier_ = std::min(frontier_, first);
    }
    if (!isColoured())
        slice_.start();
}

void SourceColouring::colourSlice()
{
    if (!language_)
        return;
    QElapsedTimer clock;
    clock.start();
    const auto [shownFirst, shownLast] = shown();
    DirtyRange dirty;
    QTextBlock block = document_.findBlockByNumber(frontier_);
    int steps = 0;
    while (block.isValid()) {
        if (!isFresh(block)) {
            const int number = block.blockNumber();
            const bool changed = work(block, number >= shownFirst && number <= shownLast, dirty);
            QTextBlock next = block.next();
            if (changed && next.isValid())
                markStale(next);
        }
        block = block.next();
        ++frontier_;
        // The clock is read every few paragraphs: reading it costs more than a short line.
        if ((++steps & 15) == 0 && clock.elapsed() >= sliceMilliseconds)
            break;
    }
    if (dirty.from >= 0)
        document_.markContentsDirty(dirty.from, dirty.to - dirty.from);
    if (!block.isValid()) {
        frontier_ = document_.blockCount();
        Q_EMIT coloured();
        return;
    }
    slice_.start();
}

} // namespace Orvel_2_5
