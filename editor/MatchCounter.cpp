// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/MatchCounter.h"

#include <QElapsedTimer>
#include <QTextDocument>

namespace Orvel_2_5 {

namespace {

// Long enough to get through a great many paragraphs per turn, short enough not to be felt.
constexpr qint64 sliceNanoseconds = 6'000'000;

} // namespace

MatchCounter::MatchCounter(QTextDocument* document, QObject* parent)
    : QObject(parent)
    , document_(document)
{
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, &MatchCounter::countSlice);
    // Positions of blocks move with every edit; counting again from the start is the only safe
    // course, and it is cheap next to what an edit of a large document costs already.
    connect(document, &QTextDocument::contentsChanged, this, [this] {
        if (search_)
            restart();
    });
}

void MatchCounter::start(const TextSearch& search)
{
    if (search.pattern().isEmpty()) {
        stop();
        return;
    }
    search_ = search;
    restart();
}

void MatchCounter::stop()
{
    search_.reset();
    slice_.stop();
    next_ = QTextBlock();
    count_ = 0;
    finished_ = false;
    Q_EMIT countChanged(0, false);
}

void MatchCounter::restart()
{
    count_ = 0;
    finished_ = false;
    next_ = document_ ? document_->firstBlock() : QTextBlock();
    slice_.start();
}

void MatchCounter::countSlice()
{
    if (!search_ || !document_) {
        slice_.stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    const auto counted = [this](int, int) { ++count_; };
    while (next_.isValid() && clock.nsecsElapsed() < sliceNanoseconds) {
        search_->forEachMatchIn(next_, counted);
        next_ = next_.next();
    }
    if (!next_.isValid()) {
        slice_.stop();
        finished_ = true;
    }
    Q_EMIT countChanged(count_, finished_);
}

} // namespace Orvel_2_5
