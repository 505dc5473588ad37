// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/SaveStream.h"

#include "platform/encoding/TextCodec.h"
#include "platform/errors/Error.h"
#include "platform/io/FileIO.h"
#include "platform/io/FileWriteStream.h"
#include "platform/encoding/ContentHash.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPromise>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace Orvel_2_5 {

// Writes a text to a file on a thread of its own while the caller is still handing over pieces of
// it. append() queues pieces in Shared; written() takes them out in order, hashes and encodes
// them, and commits the file once finish() was called and the queue is empty. The result arrives
// through outcome(). abandon(), or destroying a stream that was not finished, makes the thread
// give up before the commit. Both sides own Shared, so either may end first.
struct SaveStream::Shared {
    // Guards the queue, its size and the two flags; the promise is used without it.
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<RawDocumentText> pieces;
    // Characters waiting in pieces, which hasRoom() compares with the limit.
    qsizetype queued = 0;
    bool finished = false;
    // Set by abandon(), and by the thread when it ends, so that append() drops what comes later.
    bool abandoned = false;
    QPromise<Outcome> promise;
};

namespace {

// The next piece to write, or nothing once the text is complete; raises when abandoned.
std::optional<RawDocumentText> nextPiece(SaveStream::Shared& shared)
{
    std::unique_lock lock(shared.mutex);
    shared.changed.wait(lock, [&] { return shared.abandoned || shared.finished || !shared.pieces.empty(); });
    // Tested before the queue, so abandoning also discards pieces that are already waiting.
    if (shared.abandoned)
        throw platform::IOError(QStringLiteral("The save was abandoned"));
    // Woken with an empty queue and not abandoned, the text must be finished; pieces queued before
    // finish() are handed out first.
    if (shared.pieces.empty())
        return std::nullopt;
    RawDocumentText piece = std::move(shared.pieces.front());
    shared.pieces.pop_front();
    shared.queued -= piece.text.size();
    return piece;
}

// The pieces are worked through a part at a time, each part hashed, given its line ends and
// encoded while it is in the processor's cache.
constexpr qsizetype partCharacters = 16 << 10;

// Runs on the writing thread and returns failures in the outcome, since an exception leaving a
// thread's function would end the program.
SaveStream::Outcome written(const std::shared_ptr<SaveStream::Shared>& shared, const QString& path, LineEnd lineEnd,
                            const platform::TextEncoding& encoding)
{
    SaveStream::Outcome outcome;
    try {
        platform::FileWriteStream file(path);
        const platform::TextCodec codec(encoding);
        platform::ContentHash hash;
        bool first = true;
        // A part that ends inside a surrogate pair keeps its first half for the next one, so
        // that each part encodes as it would within the whole.
        QString carried;
        QByteArray bytes;
        const auto encode = [&](QStringView text) {
            // Declared out here because text may become a view into it and must stay valid until
            // it is encoded.
            QString joined;
            if (!carried.isEmpty()) {
                joined = std::exchange(carried, QString());
                joined += text;
                text = joined;
            }
            // U+1F600 is D83D DE00 in UTF-16: a part ending in D83D holds that back, and the next
            // part, starting with DE00, is joined to it.
            if (!text.isEmpty() && text.back().isHighSurrogate()) {
                carried = text.back();
                text.chop(1);
            }
            platform::TextCodec::Encoded encoded = codec.encode(text, first);
            first = false;
            // Not for the encodings a stream takes; said as FileIO::encodeText says it.
            if (encoded.unrepresentable)
                throw platform::UnencodableTextError(QStringLiteral("'%1' was not saved: a character of it cannot be written in %2")
                                                         .arg(QFileInfo(path).fileName(), encoding.displayName()),
                                                     encoded.unrepresentable->position, encoded.unrepresentable->character,
                                                     encoding.displayName());
            bytes += encoded.bytes;
        };
        while (std::optional<RawDocumentText> piece = nextPiece(*shared)) {
            bytes.clear();
            if (lineEndsGoInPlace(*piece, lineEnd)) {
                const qsizetype size = piece->text.size();
                // A piece of 40000 characters goes in parts from 0, 16384 and 32768, the last one
                // 7232 long.
                for (qsizetype from = 0; from < size; from += partCharacters) {
                    const qsizetype to = std::min(size, from + partCharacters);
                    // The hash has to see the raw characters, so it comes before the line ends are
                    // put in.
                    hash.add(QStringView(piece->text).sliced(from, to - from));
                    putLineEndsInPlace(*piece, from, to, lineEnd);
                    encode(QStringView(piece->text).sliced(from, to - from));
                }
            } else {
                // Hashed before the move below gives the text away.
                hash.add(piece->text);
                encode(fileTextOfRaw(std::move(*piece), lineEnd));
            }
            file.write(bytes);
        }
        bytes.clear();
        // If no piece came, first is still true and the empty text is encoded once as the start of
        // a file. A first half still carried has no partner coming and is encoded as it is.
        if (first || !carried.isEmpty()) {
            const QString last = std::exchange(carried, QString());
            platform::TextCodec::Encoded encoded = codec.encode(last, first);
            file.write(encoded.bytes);
        }
        // All of the text is in: what is left is to make it the file.
        platform::FileIO::writeStarting(path);
        outcome.identity = file.commit();
        outcome.rawContentHash = hash.value();
    } catch (const std::bad_alloc&) {
        outcome.failure = std::make_exception_ptr(platform::IOError(
            QCoreApplication::translate("FileIO", "Cannot save '%1': %2").arg(QFileInfo(path).fileName(), platform::systemErrorText(ENOMEM))));
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    return outcome;
}

} // namespace

SaveStream::SaveStream(const QString& path, LineEnd lineEnd, const platform::TextEncoding& encoding)
    : shared_(std::make_shared<Shared>())
{
    shared_->promise.start();
    // Called before the thread starts, so the write is already announced when the constructor
    // returns.
    platform::FileIO::writeBegun();
    // Everything is captured by value, as the detached thread may outlive the stream.
    std::thread([shared = shared_, path, lineEnd, encoding] {
        shared->promise.addResult(written(shared, path, lineEnd, encoding));
        shared->promise.finish();
        {
            // What an abandoned or failed write left waiting goes with it, and nothing more is kept.
            const std::lock_guard lock(shared->mutex);
            shared->abandoned = true;
            shared->pieces.clear();
            shared->queued = 0;
        }
        platform::FileIO::writeEnded();
    }).detach();
}

SaveStream::~SaveStream()
{
    // After finish() the write runs to its end without the stream.
    if (!closed_)
        abandon();
}

bool SaveStream::hasRoom() const
{
    const std::lock_guard lock(shared_->mutex);
    // The limit is soft: append() does not enforce it, and one large piece can go past it.
    return shared_->queued < queuedCharacters;
}

void SaveStream::append(RawDocumentText piece)
{
    if (closed_)
        return;
    {
        const std::lock_guard lock(shared_->mutex);
        if (shared_->abandoned)
            return;
        // The size is read before the move on the next line.
        shared_->queued += piece.text.size();
        shared_->pieces.push_back(std::move(piece));
    }
    // The writing thread is the only waiter, so waking one is enough; outside the lock, it need
    // not wait for the mutex.
    shared_->changed.notify_one();
}

void SaveStream::finish()
{
    if (closed_)
        return;
    // closed_ is not guarded by the mutex, so append(), finish() and abandon() belong on one
    // thread.
    closed_ = true;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->finished = true;
    }
    shared_->changed.notify_one();
}

void SaveStream::abandon()
{
    // Once finish() was called, the write can no longer be called off.
    if (closed_)
        return;
    closed_ = true;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->abandoned = true;
    }
    shared_->changed.notify_one();
}

QFuture<SaveStream::Outcome> SaveStream::outcome() const
{
    return shared_->promise.future();
}

} // namespace Orvel_2_5
