// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <atomic>
#include <cstddef>

class QTextDocument;
class QTextBlockData;
class QTextFragmentData;

namespace platform {

// The piece table of a document holding one plain text, built whole on any thread and put in
// place of a document's own at once. Qt builds its table one insertion at a time, each walking
// the document's trees from their roots: about 5 µs a line, most of a large file's load. Built
// here, the trees come out balanced in one pass over the text, and the text itself becomes the
// document's buffer without a copy.
//
// Only the trees' shape is made here; the document's formats, frames and cursors stay Qt's. The
// document must hold nothing but plain paragraphs of the text's first characters when the pieces
// go in (what a load puts in first, so that something shows while the rest is built).
class TextPieces {
public:
    // What the pieces take of the document they are built for; read on the document's thread.
    struct Target {
        int charFormat = -1;
        int blockFormat = -1;
        int revision = -1;
    };
    // The plain character format, the first paragraph's format and the revision the pieces will
    // bring document to. Adds the plain format to the document's collection if it lacks it.
    static Target targetOf(QTextDocument& document);

    // Builds the pieces of text, whose line ends (LF, CR LF, CR, U+2029, and the frame marks
    // U+FDD0 and U+FDD1, as QTextCursor::insertText takes them) become paragraph marks, turning
    // them into U+2029 in the text itself. Stops early, empty, once cancel is set; adds each
    // character it has gone through to progress. Throws std::bad_alloc when memory runs out.
    TextPieces(QString text, const Target& target, const std::atomic<bool>& cancel, std::atomic<qsizetype>& progress);
    // Frees whatever was not put into a document.
    ~TextPieces();
    TextPieces(const TextPieces&) = delete;
    TextPieces& operator=(const TextPieces&) = delete;

    // False when the build was cancelled.
    bool isComplete() const { return complete_; }
    // The document's character count once the pieces are in (its last paragraph mark included).
    qsizetype characterCount() const { return length_; }

    // Puts the pieces in place of document's table, on the document's thread. The document must
    // hold exactly the first kept characters the pieces hold (kept = characterCount() - 1 of the
    // document now) in plain paragraphs and be at the revision before target's; otherwise nothing
    // changes and false comes back. Paragraphs already there keep their layouts, states and user
    // data; cursors after kept move along; the document tells its layout and every listener of
    // one insertion at kept, as Qt itself would. The pieces are empty afterwards.
    bool install(QTextDocument& document);

    // The text from document position from on, paragraph marks as U+2029, without the last
    // mark: what a document that could not take the pieces still lacks.
    QString textFrom(qsizetype from) const;

    // True when the document's trees are sound: each a red-black tree whose sizes add up, every
    // node's parent its parent, paragraphs and pieces covering the same characters. For tests.
    static bool treesAreSound(const QTextDocument& document);

private:
    void build(const std::atomic<bool>& cancel, std::atomic<qsizetype>& progress);

    QString text_;
    Target target_;
    QTextFragmentData* fragments_ = nullptr;
    QTextBlockData* blocks_ = nullptr;
    qsizetype fragmentCount_ = 0;
    qsizetype blockCount_ = 0;
    qsizetype length_ = 0;
    bool complete_ = false;
};

} // namespace platform
