// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/MatchSeeker.h"

#include <QElapsedTimer>
#include <QTextDocument>

namespace Orvel_2_5 {

namespace {

// As the count's slices: many paragraphs per turn, too short to be felt.
constexpr qint64 sliceNanoseconds = 6'000'000;
// What seek itself looks through before it returns: the usual case, a match close by, is then
// selected at once.
constexpr qint64 firstSliceNanoseconds = 2'000'000;

} // namespace

MatchSeeker::MatchSeeker(QTextDocument* document, QObject* parent)
    : QObject(parent)
    , document_(document)
{
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, [this] {
        if (!seekSlice(sliceNanoseconds))
            slice_.stop();
    });
    // The places read so far mean nothing once the text changed; the user's own edit must not
    // be followed by a jump of the cursor either.
    connect(document, &QTextDocument::contentsChanged, this, &MatchSeeker::stop);
}

void MatchSeeker::seek(const TextSearch& search, int position)
{
    stop();
    if (!document_ || search.pattern().isEmpty() || !search.isValid())
        return;
    search_ = search;
    position_ = std::clamp(position, 0, document_->characterCount() - 1);
    next_ = document_->findBlock(position_);
    wrapped_ = false;
    if (seekSlice(firstSliceNanoseconds))
        slice_.start();
}

void MatchSeeker::stop()
{
    search_.reset();
    slice_.stop();
}

bool MatchSeeker::seekSlice(qint64 nanoseconds)
{
    if (!search_ || !document_)
        return false;
    QElapsedTimer clock;
    clock.start();
    const QTextBlock start = document_->findBlock(position_);
    const auto finish = [this](int at, int length) {
        search_.reset();
        if (at < 0)
            Q_EMIT notFound();
        else
            Q_EMIT found(at, length);
        return false;
    };
    for (;;) {
        if (!next_.isValid()) {
            if (wrapped_)
                return finish(-1, 0);
            wrapped_ = true;
            next_ = document_->firstBlock();
        }
        const bool startBlock = next_ == start;
        const TextSearch::Match m = search_->matchIn(next_.text(), startBlock && !wrapped_ ? position_ - next_.position() : 0);
        if (startBlock && wrapped_) {
            // Round the whole text: what is left is the start paragraph before the position.
            if (m.index >= 0 && next_.position() + m.index < position_)
                return finish(next_.position() + int(m.index), int(m.length));
            return finish(-1, 0);
        }
        if (m.index >= 0)
            return finish(next_.position() + int(m.index), int(m.length));
        next_ = next_.next();
        if (clock.nsecsElapsed() >= nanoseconds)
            return true;
    }
}

} // namespace Orvel_2_5
