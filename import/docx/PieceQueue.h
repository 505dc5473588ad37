// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace orvel::docx::detail {

// Hands decoded pieces of a part from the thread that inflates to the thread that parses, through
// a fixed number of buffers: the producer waits when all are full, so memory stays bounded. A
// producer that had to wait is woken only once half the buffers are free again, so that the two
// threads trade a batch of pieces per wake-up rather than one.
class PieceQueue {
public:
    explicit PieceQueue(std::size_t buffers);

    // Producer: an empty buffer to fill, or nullptr once the consumer has stopped.
    std::string* acquire();
    // Producer: hands a filled buffer over, in order.
    void publish(std::string* piece);
    // Producer: no more pieces will come.
    void close();

    // Consumer: the next filled buffer, or nullptr when the producer closed and all were taken.
    std::string* next();
    // Consumer: gives a buffer back for reuse.
    void release(std::string* piece);
    // Consumer: wants nothing more; wakes and ends a waiting producer.
    void stop();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> storage_;
    std::vector<std::string*> free_;
    std::vector<std::string*> full_; // in publish order; few enough that erasing the front is cheap
    std::size_t refill_; // free buffers a waiting producer is woken for
    bool producerWaits_ = false;
    bool consumerWaits_ = false;
    bool closed_ = false;
    bool stopped_ = false;
};

} // namespace orvel::docx::detail
