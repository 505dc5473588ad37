#pragma once

#include "SlicedEdit.h"

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

namespace platform {

class RichEditBox;

// Puts a plain text into an editor slice by slice (see SlicedEdit), one paragraph per line
// whatever the line ends. A load appends to the editor's text, keeps no undo history and leaves
// the document unmodified; a paste replaces the selection, takes the character format found
// there, is one step of undo and leaves the editor's cursor after what it put in.
// RichEditBox::loadPlainText and pasting are the ways to use it.
class PlainTextLoader : public SlicedEdit {
    Q_OBJECT
public:
    // A load of text at the end of editor's text.
    PlainTextLoader(RichEditBox* editor, QString text);
    // A paste of text over the selection of at.
    PlainTextLoader(RichEditBox* editor, const QTextCursor& at, QString text);

    // True for a load, false for a paste.
    bool isLoad() const { return !paste_; }

protected:
    bool step() override;
    void complete() override;
    void undoPartialWork() override;
    void giveBack() override;
    QString outOfMemoryMessage() const override;

private:
    qsizetype sliceEnd() const;

    QString text_;
    qsizetype next_ = 0;
    QTextCursor cursor_;
    QTextCharFormat format_;
    bool paste_;
    bool hadUndo_ = true;
    bool started_ = false;
};

} // namespace platform
