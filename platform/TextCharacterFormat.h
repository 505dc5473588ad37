#pragma once

#include "TextFormatting.h"

#include <QPointer>

class QTextCharFormat;

namespace platform {

class RichEditBox;

// The character format of an editor's selection, read and written through. A read looks at the
// selected characters as they are at that moment and gives one value when they all agree and
// Undefined when they differ, whichever direction the selection was made in; on an empty
// selection it gives the format of what will be typed next. A write changes this one property
// of exactly the selected characters, as one step of undo, and leaves every other property, the
// selection and the focus alone; on an empty selection it sets the format of what will be typed
// next and changes no character. Writing Toggle flips the value read; writing Undefined, or a
// value outside the enumeration, raises ArgumentError and changes nothing.
class TextCharacterFormat {
public:
    explicit TextCharacterFormat(RichEditBox* editor);

    // On when the weight is at least bold; Off writes the normal weight explicitly.
    FormatEffect Bold() const;
    void Bold(FormatEffect value);

    FormatEffect Italic() const;
    void Italic(FormatEffect value);

    FormatEffect Strikethrough() const;
    void Strikethrough(FormatEffect value);

    // None, Single or another style; None removes the underline, whatever its style.
    UnderlineType Underline() const;
    void Underline(UnderlineType value);

private:
    RichEditBox& editor() const;
    FormatEffect readEffect(int property) const;
    void writeEffect(int property, FormatEffect value, const char* name);
    void apply(const QTextCharFormat& change);

    QPointer<RichEditBox> m_editor;
};

} // namespace platform
