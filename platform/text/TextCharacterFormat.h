// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/TextFormatting.h"

#include <QPointer>

#include <optional>

class QTextCharFormat;

namespace platform {

class RichEditBox;

// Which of the four formats all of a selection has, each as its command reads it: bold On,
// italic On, underline Single, strikethrough On.
struct FormatsOn {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool operator==(const FormatsOn&) const = default;
    // The formats on in both.
    FormatsOn operator&(const FormatsOn& other) const
    {
        return { bold && other.bold, italic && other.italic, underline && other.underline, strikethrough && other.strikethrough };
    }
};

// The character format of an editor's selection, read and written through. A read looks at the
// selected characters as they are at that moment and gives one value when they all agree and
// Undefined when they differ, whichever direction the selection was made in; on an empty
// selection it gives the format of what will be typed next. A write changes this one property
// of exactly the selected characters, as one step of undo, and leaves every other property, the
// selection and the focus alone; on an empty selection it sets the format of what will be typed
// next and changes no character. Writing Toggle flips the value read; writing Undefined, or a
// value outside the enumeration, raises ArgumentError and changes nothing. A write over a large
// selection goes in slices, the window answering meanwhile (RichEditBox::mergeCharFormatInSlices);
// every later read or write, and the document's text, see it complete.
class TextCharacterFormat {
public:
    // The format of editor's selection; once the editor is gone every call raises Error.
    explicit TextCharacterFormat(RichEditBox* editor);

    // On when the weight is at least bold.
    FormatEffect Bold() const;
    // On writes the bold weight, Off the normal weight, explicitly.
    void Bold(FormatEffect value);

    // On when the characters are italic.
    FormatEffect Italic() const;
    // Makes the characters italic (On) or upright (Off).
    void Italic(FormatEffect value);

    // On when the characters are struck through.
    FormatEffect Strikethrough() const;
    // Strikes the characters through (On) or not (Off).
    void Strikethrough(FormatEffect value);

    // None, Single or the other style the characters are underlined with.
    UnderlineType Underline() const;
    // Underlines the characters in that style; None removes the underline, whatever its style.
    void Underline(UnderlineType value);

    // The four formats at once, in one pass over the selection that stops as soon as every one
    // of them is missing somewhere: cheap on a large plain selection, unlike four reads.
    FormatsOn formatsOnThroughout() const;
    // The same over the characters from start up to end of the document instead of the
    // selection, so that a very large selection can be read a piece at a time; nothing when
    // those positions hold no character (paragraph breaks alone).
    std::optional<FormatsOn> formatsOnIn(int start, int end) const;

private:
    RichEditBox& editor() const;
    FormatEffect readEffect(int property) const;
    void writeEffect(int property, FormatEffect value, const char* name);
    void apply(const QTextCharFormat& change);

    QPointer<RichEditBox> editor_;
};

} // namespace platform
