// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/LineEnds.h"

#include "platform/encoding/TextEncoding.h"
#include "platform/io/FileIdentity.h"

#include <QFuture>
#include <QString>

#include <cstdint>
#include <exception>
#include <memory>

namespace Orvel_2_5 {

// A save's text on its way to the file while the rest of it is still being taken from the
// document: each piece of raw text, as the UI thread takes it, has its line ends put in, is
// encoded and written on a thread of the stream's own, and the file is replaced once the last
// piece is in (platform::FileWriteStream: a new file, synced, renamed over the old one, the
// folder synced; a failure leaves the file as it was). At most about queuedCharacters of text
// wait between the two, so a large text is never held twice over. The raw text's hash is taken
// on the way, so that the document needs no second pass to know it is the file's. The write
// counts as running for FileIO::waitForWrites from construction until it ends.
class SaveStream {
public:
    // How much taken text may wait for the writing thread before hasRoom() says no.
    static constexpr qsizetype queuedCharacters = 4 << 20;

    // How the write ended.
    struct Outcome {
        // What the file is once written.
        platform::FileIdentity identity;
        // platform::ContentHash of all the raw text appended, as taken.
        std::uint64_t rawContentHash = 0;
        // Why the file was not written; null when it was.
        std::exception_ptr failure;
    };

    // A write of text to path with lineEnd in encoding, which must encode any text in pieces
    // (TextCodec::encodesAnyTextInPieces).
    SaveStream(const QString& path, LineEnd lineEnd, const platform::TextEncoding& encoding);
    // Abandons the write unless finish() was called first: the file stays as it was.
    ~SaveStream();
    SaveStream(const SaveStream&) = delete;
    SaveStream& operator=(const SaveStream&) = delete;

    // Whether fewer than queuedCharacters of text wait to be written.
    bool hasRoom() const;
    // Adds the next piece of the raw text (as appendRawText takes it, its positions counted from
    // the piece's start); a piece is taken whatever is waiting.
    void append(RawDocumentText piece);
    // The text is complete: the file is replaced once all of it is written.
    void finish();
    // True once finish() or abandon() was called.
    bool isClosed() const { return closed_; }
    // Nothing more is written and the file stays as it was; the outcome is a failure.
    void abandon();
    // The outcome, ready once the write ended either way (also before finish(), when it failed).
    QFuture<Outcome> outcome() const;

    // What the stream shares with its writing thread.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    bool closed_ = false;
};

} // namespace Orvel_2_5
