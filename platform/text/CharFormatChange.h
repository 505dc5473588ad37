#pragma once

#include "SlicedEdit.h"

#include <QTextCharFormat>
#include <QTextCursor>

namespace platform {

class RichEditBox;

// Merges a character format into a range of an editor's text slice by slice (see SlicedEdit):
// the characters end up exactly as one merge over the whole range would leave them, as one step
// of undo, and the same characters stay selected. When the selection ends beyond what is laid
// out (a select-all of a large text), the cursor goes to the end of it that is laid out, so that
// the editor can be edited again at once rather than after the whole text is laid out anew. TextCharacterFormat uses it for large selections.
class CharFormatChange : public SlicedEdit {
    Q_OBJECT
public:
    // Merges change into the characters from start up to end.
    CharFormatChange(RichEditBox* editor, int start, int end, QTextCharFormat change);

protected:
    bool step() override;
    void placeCursor() override;
    void undoPartialWork() override;
    QString outOfMemoryMessage() const override;

private:
    QTextCursor cursor_;
    QTextCharFormat change_;
    int next_;
    int end_;
    bool started_ = false;
};

} // namespace platform
