// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/TextCharacterFormat.h"

#include "platform/errors/Error.h"
#include "platform/text/FormattedText.h"
#include "platform/text/RichEditBox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <optional>
#include <vector>

namespace platform {

namespace {

enum Property { BoldProperty, ItalicProperty, StrikethroughProperty, UnderlineProperty };

// From this many characters on, a write goes in slices, the window answering meanwhile, and the
// text is laid out again lazily rather than block by block before it returns.
constexpr int largeChange = 256 * 1024;

// The property's value for characters of format: 1 or 0 for the effects, the Qt underline style
// for underline. What format leaves unset comes from the document's default font.
int valueOf(Property property, const QTextCharFormat& format, const QFont& base)
{
    switch (property) {
    case BoldProperty:
        return (format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : base.weight()) >= QFont::Bold;
    case ItalicProperty:
        return format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : base.italic();
    case StrikethroughProperty:
        return format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut() : base.strikeOut();
    case UnderlineProperty:
        if (format.hasProperty(QTextFormat::TextUnderlineStyle))
            return format.underlineStyle();
        if (format.hasProperty(QTextFormat::FontUnderline))
            return format.boolProperty(QTextFormat::FontUnderline) ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
        return base.underline() ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
    }
    return 0;
}

// Calls visit with the format index of each fragment of the selection from start to end, in
// order, until visit returns false; false then, true when every fragment was visited. Paragraph
// breaks are not characters here.
template <class Visit>
bool visitSelectedFormats(const QTextDocument& document, int start, int end, Visit visit)
{
    // Only the first and the last paragraph can be partly selected, so only their fragments need
    // their positions looked up.
    const QTextBlock first = document.findBlock(start);
    const QTextBlock last = document.findBlock(end - 1);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const bool edge = block == first || block == last;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (edge) {
                const int from = fragment.position();
                if (from >= end)
                    break;
                if (from + fragment.length() <= start)
                    continue;
            }
            if (!visit(fragment.charFormatIndex()))
                return false;
        }
        if (block == last)
            break;
    }
    return true;
}

// A value of each character format of a document, worked out once per format by its index:
// documents use few distinct formats.
template <class T>
class FormatValues {
public:
    FormatValues(const QList<QTextFormat>& formats, std::function<T(const QTextCharFormat&)> compute)
        : formats_(formats)
        , compute_(std::move(compute))
    {
    }
    const T& operator()(int formatIndex)
    {
        if (std::size_t(formatIndex) >= known_.size())
            known_.resize(std::size_t(formatIndex) + 1);
        std::optional<T>& v = known_[std::size_t(formatIndex)];
        if (!v)
            v = compute_(formats_.at(formatIndex).toCharFormat());
        return *v;
    }

private:
    const QList<QTextFormat>& formats_;
    std::function<T(const QTextCharFormat&)> compute_;
    std::vector<std::optional<T>> known_;
};

// The property's value over the editor's selection, or nothing when its characters differ.
std::optional<int> valueOver(const RichEditBox& editor, Property property)
{
    const QTextCursor selection = editor.textCursor();
    const QTextDocument& document = *editor.document();
    const QFont base = document.defaultFont();
    if (!selection.hasSelection())
        return valueOf(property, editor.currentCharFormat(), base);

    // When every character format the document knows gives the same value, so do the selected
    // characters, whatever their number: a large plain text is answered without walking it.
    const QList<QTextFormat> known = document.allFormats();
    std::optional<int> shared;
    bool uniform = true;
    for (const QTextFormat& format : known) {
        if (!format.isCharFormat())
            continue;
        const int v = valueOf(property, format.toCharFormat(), base);
        if (shared && *shared != v) {
            uniform = false;
            break;
        }
        shared = v;
    }
    if (uniform && shared)
        return shared;

    FormatValues<int> valueAt(known, [&](const QTextCharFormat& format) { return valueOf(property, format, base); });
    std::optional<int> value;
    const bool agreed = visitSelectedFormats(document, selection.selectionStart(), selection.selectionEnd(), [&](int formatIndex) {
        if (formatIndex < 0)
            return true;
        const int v = valueAt(formatIndex);
        if (!value)
            value = v;
        return *value == v;
    });
    if (!agreed)
        return std::nullopt;
    // A selection of paragraph breaks alone reads as the format where it starts.
    if (!value)
        return valueOf(property, selection.charFormat(), base);
    return value;
}

// Which of the four formats characters of format have, as the commands read them.
FormatsOn formatsOf(const QTextCharFormat& format, const QFont& base)
{
    return { valueOf(BoldProperty, format, base) != 0, valueOf(ItalicProperty, format, base) != 0,
             valueOf(UnderlineProperty, format, base) == QTextCharFormat::SingleUnderline,
             valueOf(StrikethroughProperty, format, base) != 0 };
}

UnderlineType underlineTypeOf(int style)
{
    switch (style) {
    case QTextCharFormat::NoUnderline:
        return UnderlineType::None;
    case QTextCharFormat::SingleUnderline:
        return UnderlineType::Single;
    case QTextCharFormat::DashUnderline:
        return UnderlineType::Dash;
    case QTextCharFormat::DotLine:
        return UnderlineType::Dotted;
    case QTextCharFormat::DashDotLine:
        return UnderlineType::DashDot;
    case QTextCharFormat::DashDotDotLine:
        return UnderlineType::DashDotDot;
    case QTextCharFormat::WaveUnderline:
        return UnderlineType::Wave;
    case QTextCharFormat::SpellCheckUnderline:
        return UnderlineType::SpellCheck;
    default:
        return UnderlineType::Undefined;
    }
}

} // namespace

TextCharacterFormat::TextCharacterFormat(RichEditBox* editor)
    : editor_(editor)
{
}

RichEditBox& TextCharacterFormat::editor() const
{
    if (!editor_)
        throw Error(QStringLiteral("The character format's editor no longer exists"));
    // A read or write sees the text as every change made before it leaves it.
    editor_->finishLoadingPlainText();
    return *editor_;
}

FormatsOn TextCharacterFormat::formatsOnThroughout() const
{
    const RichEditBox& box = editor();
    const QTextCursor selection = box.textCursor();
    const QFont base = box.document()->defaultFont();
    if (!selection.hasSelection())
        return formatsOf(box.currentCharFormat(), base);
    // A selection of paragraph breaks alone reads as the format where it starts.
    return formatsOnIn(selection.selectionStart(), selection.selectionEnd()).value_or(formatsOf(selection.charFormat(), base));
}

std::optional<FormatsOn> TextCharacterFormat::formatsOnIn(int start, int end) const
{
    const QTextDocument& document = *editor().document();
    const QFont base = document.defaultFont();

    // As for a single read: formats the whole document agrees on need no walk over it.
    const QList<QTextFormat> known = document.allFormats();
    std::optional<FormatsOn> shared;
    bool uniform = true;
    for (const QTextFormat& format : known) {
        if (!format.isCharFormat())
            continue;
        const FormatsOn here = formatsOf(format.toCharFormat(), base);
        if (shared && *shared != here) {
            uniform = false;
            break;
        }
        shared = here;
    }
    if (uniform && shared)
        return shared;

    FormatValues<FormatsOn> formatsAt(known, [&](const QTextCharFormat& format) { return formatsOf(format, base); });
    FormatsOn on { true, true, true, true };
    bool any = false;
    visitSelectedFormats(document, start, end, [&](int formatIndex) {
        if (formatIndex < 0)
            return true;
        on = on & formatsAt(formatIndex);
        any = true;
        // Once every format is missing somewhere, the rest of the selection cannot change that.
        return on.bold || on.italic || on.underline || on.strikethrough;
    });
    if (!any)
        return std::nullopt;
    return on;
}

FormatEffect TextCharacterFormat::readEffect(int property) const
{
    const std::optional<int> value = valueOver(editor(), Property(property));
    if (!value)
        return FormatEffect::Undefined;
    return *value ? FormatEffect::On : FormatEffect::Off;
}

void TextCharacterFormat::writeEffect(int property, FormatEffect value, const char* name)
{
    if (value == FormatEffect::Toggle)
        value = switchedEffect(readEffect(property));
    if (value != FormatEffect::On && value != FormatEffect::Off)
        throw ArgumentError(QStringLiteral("%1 cannot be set to %2: give On, Off or Toggle").arg(QLatin1String(name)).arg(int(value)));
    const bool on = value == FormatEffect::On;
    QTextCharFormat change;
    switch (property) {
    case BoldProperty:
        change.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case ItalicProperty:
        change.setFontItalic(on);
        break;
    case StrikethroughProperty:
        change.setFontStrikeOut(on);
        break;
    }
    apply(change);
}

void TextCharacterFormat::apply(const QTextCharFormat& change)
{
    RichEditBox& box = editor();
    QTextCursor selection = box.textCursor();
    if (!selection.hasSelection()) {
        box.mergeCurrentCharFormat(change);
        return;
    }
    // Laying the text out again costs far more than changing its formats; a large change is
    // made in slices and laid out once, lazily, from the view on.
    if (selection.selectionEnd() - selection.selectionStart() >= largeChange) {
        box.mergeCharFormatInSlices(selection.selectionStart(), selection.selectionEnd(), change);
        return;
    }
    selection.beginEditBlock();
    selection.mergeCharFormat(change);
    selection.endEditBlock();
}

FormatEffect TextCharacterFormat::Bold() const
{
    return readEffect(BoldProperty);
}

void TextCharacterFormat::Bold(FormatEffect value)
{
    writeEffect(BoldProperty, value, "Bold");
}

FormatEffect TextCharacterFormat::Italic() const
{
    return readEffect(ItalicProperty);
}

void TextCharacterFormat::Italic(FormatEffect value)
{
    writeEffect(ItalicProperty, value, "Italic");
}

FormatEffect TextCharacterFormat::Strikethrough() const
{
    return readEffect(StrikethroughProperty);
}

void TextCharacterFormat::Strikethrough(FormatEffect value)
{
    writeEffect(StrikethroughProperty, value, "Strikethrough");
}

UnderlineType TextCharacterFormat::Underline() const
{
    const std::optional<int> style = valueOver(editor(), UnderlineProperty);
    return style ? underlineTypeOf(*style) : UnderlineType::Undefined;
}

void TextCharacterFormat::Underline(UnderlineType value)
{
    const std::optional<QTextCharFormat::UnderlineStyle> style = underlineStyleOf(value);
    if (!style)
        throw ArgumentError(QStringLiteral("Underline cannot be set to %1: give None, Single or another style").arg(int(value)));
    QTextCharFormat change;
    change.setUnderlineStyle(*style);
    apply(change);
}

} // namespace platform
