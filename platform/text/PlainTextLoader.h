// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/FormattedText.h"
#include "platform/text/SlicedEdit.h"

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

namespace platform {

class RichEditBox;

// Puts a plain text into an editor slice by slice (see SlicedEdit), one paragraph per line
// whatever the line ends. A load appends to the editor's text, keeps no undo history and leaves
// the document unmodified; a paste replaces the selection, takes the character format found
// there, is one step of undo and leaves the editor's cursor after what it put in.
// A formatted text loads the same way, each run in its format. A plain text longer than a slice
// puts its first slice in, then its last lines, then the rest between them: the view's scroll
// range is reckoned from the last lines, which are then laid out once instead of after every
// slice. The part of a text the loader alone holds gives its memory back as it goes in.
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

protected:
    bool step() override;
    void complete() override;
    void undoPartialWork() override;
    void giveBack() override;
    QString outOfMemoryMessage() const override;

private:
    qsizetype sliceEnd() const;
    void insertTail();
    void releaseTakenText();
    void insertRuns(qsizetype end);
    const QTextCharFormat& charFormat(const CharacterFormat& format);

    QString text_;
    qsizetype next_ = 0;
    // Where the last lines begin once they are in the editor ahead of the rest; the text's end
    // until then, and for a text that goes in in order.
    qsizetype tailStart_ = 0;
    // The part of text_ whose memory has gone back: up to releasedHead_, and the last lines once
    // tailReleased_.
    qsizetype releasedHead_ = 0;
    bool tailReleased_ = false;
    // A formatted text's runs, the one next_ is in and how far into it next_ is.
    QList<FormattedRun> runs_;
    qsizetype run_ = 0;
    qsizetype runOffset_ = 0;
    QList<std::pair<CharacterFormat, QTextCharFormat>> formats_;
    QTextCursor cursor_;
    QTextCharFormat format_;
    bool paste_;
    bool hadUndo_ = true;
    bool started_ = false;
};

} // namespace platform
