// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/TextRange.h"

#include "platform/errors/Error.h"
#include "platform/text/RichEditBox.h"
#include "platform/text/TextCharacterFormat.h"

namespace platform {

// Reads the selection from the editor's current text cursor at each call and keeps no position of
// its own; the accessors go through editor(), which throws Error once the QPointer is null, as it
// becomes when the editor is destroyed.
TextRange::TextRange(RichEditBox* editor)
    : editor_(editor)
{
}

RichEditBox& TextRange::editor() const
{
    if (!editor_)
        throw Error(QStringLiteral("The selection's editor no longer exists"));
    return *editor_;
}

int TextRange::StartPosition() const
{
    return editor().textCursor().selectionStart();
}

int TextRange::EndPosition() const
{
    return editor().textCursor().selectionEnd();
}

std::shared_ptr<TextCharacterFormat> TextRange::CharacterFormat() const
{
    return std::make_shared<TextCharacterFormat>(&editor());
}

} // namespace platform
