// SPDX-License-Identifier: GPL-3.0-or-later
#include "PieceQueue.h"

namespace orvel::docx::detail {

// Half the buffers, but at least one: 8 gives 4, and 1 gives 1, since a threshold of 0 would end
// the wait with no buffer free.
PieceQueue::PieceQueue(std::size_t buffers)
    : storage_(buffers), refill_(buffers / 2 > 0 ? buffers / 2 : 1)
{
    // The queues hold pointers into storage_, so it must not be resized after this.
    for (std::string& s : storage_)
        free_.push_back(&s);
}

std::string* PieceQueue::acquire()
{
    std::unique_lock lock(mutex_);
    if (free_.empty() && !stopped_) {
        producerWaits_ = true;
        // Waits for refill_ buffers, not just one; a stop ends the wait too.
        changed_.wait(lock, [&] { return stopped_ || free_.size() >= refill_; });
        producerWaits_ = false;
    }
    if (stopped_)
        return nullptr;
    std::string* piece = free_.back();
    free_.pop_back();
    return piece;
}

void PieceQueue::publish(std::string* piece)
{
    bool wake;
    {
        const std::lock_guard lock(mutex_);
        full_.push_back(piece);
        // Read under the lock but acted on after it, so that a woken consumer does not run
        // straight into a held mutex.
        wake = consumerWaits_;
    }
    if (wake)
        changed_.notify_all();
}

void PieceQueue::close()
{
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

std::string* PieceQueue::next()
{
    std::unique_lock lock(mutex_);
    if (full_.empty() && !closed_) {
        consumerWaits_ = true;
        changed_.wait(lock, [&] { return closed_ || !full_.empty(); });
        consumerWaits_ = false;
    }
    // Closing discards nothing: pieces published before it are still handed out, and null comes
    // only once they are gone.
    if (full_.empty())
        return nullptr;
    std::string* piece = full_.front();
    full_.erase(full_.begin());
    return piece;
}

void PieceQueue::release(std::string* piece)
{
    bool wake;
    {
        const std::lock_guard lock(mutex_);
        free_.push_back(piece);
        // With 8 buffers and none free, the first three releases stay silent and the fourth wakes
        // the producer.
        wake = producerWaits_ && free_.size() >= refill_;
    }
    if (wake)
        changed_.notify_all();
}

void PieceQueue::stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

} // namespace orvel::docx::detail
