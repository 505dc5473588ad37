// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/SlicedEdit.h"

#include <QTextCharFormat>
#include <QTextCursor>

namespace platform {

class RichEditBox;

// Merges a character format into a range of an editor's text slice by slice (see SlicedEdit):
// the characters end up exactly as one merge over the whole range would leave them, as one step
// of undo, and the selection stays as it was. TextCharacterFormat uses it for large selections.
class CharFormatChange : public SlicedEdit {
    Q_OBJECT
public:
    // Merges change into the characters from start up to end.
    CharFormatChange(RichEditBox* editor, int start, int end, QTextCharFormat change);

protected:
    bool step() override;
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
