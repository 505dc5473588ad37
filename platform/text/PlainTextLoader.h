// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/FormattedText.h"
#include "platform/text/SlicedEdit.h"
#include "platform/text/TextPieces.h"

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <atomic>
#include <memory>
#include <thread>

namespace platform {

class RichEditBox;

// Puts a plain text into an editor slice by slice (see SlicedEdit), one paragraph per line
// whatever the line ends. A load appends to the editor's text, keeps no undo history and leaves
// the document unmodified; a paste replaces the selection, takes the character format found
// there, is one step of undo and leaves the editor's cursor after what it put in.
// A formatted text loads the same way, each run in its format. A plain text longer than a few
// slices puts its first slice in, which shows at once, while a thread of its own builds the
// document's pieces for the whole text (TextPieces), which then go in at once; the text itself
// becomes the document's buffer. The part of a formatted text the loader alone holds gives its
// memory back as it goes in.
// RichEditBox::loadPlainText, loadFormattedText and pasting are the ways to use it.
class PlainTextLoader : public SlicedEdit {
    Q_OBJECT
public:
    // A load of text at the end of editor's text.
    PlainTextLoader(RichEditBox* editor, QString text);
    // A load of a formatted text, whose runs must cover it exactly, at the end of editor's text.
    PlainTextLoader(RichEditBox* editor, const FormattedText& text);
    // A paste of text over the selection of at.
    PlainTextLoader(RichEditBox* editor, const QTextCursor& at, QString text);

    // True for a load, false for a paste.
    bool isLoad() const { return !paste_; }
    // The part of the text in the editor.
    double progress() const override;
    ~PlainTextLoader() override;

protected:
    bool step() override;
    void complete() override;
    void undoPartialWork() override;
    void giveBack() override;
    void hurry() override;
    QString outOfMemoryMessage() const override;

private:
    qsizetype sliceEnd() const;
    bool startPieces();
    bool piecesStep();
    void stopPieces();
    void releaseTakenText();
    void insertRuns(qsizetype end);
    const QTextCharFormat& charFormat(const CharacterFormat& format);

    QString text_;
    qsizetype next_ = 0;
    // The part of text_ whose memory has gone back.
    qsizetype releasedHead_ = 0;
    // A formatted text's runs, the one next_ is in and how far into it next_ is.
    QList<FormattedRun> runs_;
    qsizetype run_ = 0;
    qsizetype runOffset_ = 0;
    QList<std::pair<CharacterFormat, QTextCharFormat>> formats_;
    QTextCursor cursor_;
    QTextCharFormat format_;
    // The whole text's pieces, built by builder_ while the first slice shows.
    struct Build {
        std::atomic<bool> cancel = false;
        std::atomic<bool> done = false;
        std::atomic<qsizetype> progress = 0;
        // The text and what the pieces need of the document, the thread's to take.
        QString text;
        TextPieces::Target target;
        std::unique_ptr<TextPieces> pieces;
        bool outOfMemory = false;
    };
    std::shared_ptr<Build> build_;
    std::thread builder_;
    qsizetype total_ = 0;
    // The document's length when the pieces' thread began: what of the text was in.
    qsizetype kept_ = 0;
    bool hurry_ = false;
    bool paste_;
    bool hadUndo_ = true;
    bool started_ = false;
};

} // namespace platform
