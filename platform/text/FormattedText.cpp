// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/FormattedText.h"

#include <QFont>

namespace platform {

// Builds text together with its format runs and translates the formats into Qt's. append keeps
// text and runs in step, endParagraph goes through it, and toCharFormat relies on the underline
// mapping here, where Undefined or an unknown value yields nothing.
std::optional<QTextCharFormat::UnderlineStyle> underlineStyleOf(UnderlineType type)
{
    switch (type) {
    case UnderlineType::None:
        return QTextCharFormat::NoUnderline;
    case UnderlineType::Single:
        return QTextCharFormat::SingleUnderline;
    case UnderlineType::Dash:
        return QTextCharFormat::DashUnderline;
    case UnderlineType::Dotted:
        return QTextCharFormat::DotLine;
    case UnderlineType::DashDot:
        return QTextCharFormat::DashDotLine;
    case UnderlineType::DashDotDot:
        return QTextCharFormat::DashDotDotLine;
    case UnderlineType::Wave:
        return QTextCharFormat::WaveUnderline;
    case UnderlineType::SpellCheck:
        return QTextCharFormat::SpellCheckUnderline;
    case UnderlineType::Undefined:
        break;
    }
    return std::nullopt;
}

QTextCharFormat CharacterFormat::toCharFormat() const
{
    QTextCharFormat format;
    // Effects that are off are written as well, so that merging the result over bold text makes it
    // normal instead of leaving it bold.
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontStrikeOut(strikethrough);
    format.setUnderlineStyle(underlineStyleOf(underline).value_or(QTextCharFormat::NoUnderline));
    return format;
}

void FormattedText::append(QStringView text, const CharacterFormat& format)
{
    if (text.isEmpty())
        return;
    text_.append(text);
    // Appending "ab" and then "c" in the same format leaves one run of length 3; a differing
    // format starts a new run.
    if (!runs_.isEmpty() && runs_.constLast().format == format)
        runs_.last().length += text.size();
    else
        runs_.append({ text.size(), format });
}

void FormattedText::endParagraph()
{
    // The paragraph end takes the format of what precedes it, so that a document of one format
    // stays one run.
    const CharacterFormat format = runs_.isEmpty() ? CharacterFormat() : runs_.constLast().format;
    append(u"\n", format);
}

void FormattedText::makeEditorSafe(QString& text, qsizetype from)
{
    // Each replacement is one unit for one, so the text keeps its length and run lengths counted
    // over it still hold.
    for (qsizetype i = from; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\n' || c == u'\r' || c == 0x2029)
            text[i] = QChar::LineSeparator;
        else if (c == 0xFDD0 || c == 0xFDD1)
            text[i] = QChar::ReplacementCharacter;
    }
}

} // namespace platform
