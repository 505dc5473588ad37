// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>

#include <memory>

namespace platform {

class RichEditBox;
class TextCharacterFormat;

// The selection of a RichEditBox, followed live: every call looks at what is selected now. An
// empty selection is the insertion point.
class TextRange {
public:
    // The selection of editor; once the editor is gone every call raises Error.
    explicit TextRange(RichEditBox* editor);

    // The first selected position, whichever direction the selection was made in.
    int StartPosition() const;
    // The position after the last selected character (StartPosition when nothing is selected).
    int EndPosition() const;

    // The character format of the selection, read and written through (see TextCharacterFormat).
    std::shared_ptr<TextCharacterFormat> CharacterFormat() const;

private:
    RichEditBox& editor() const;

    QPointer<RichEditBox> editor_;
};

} // namespace platform
