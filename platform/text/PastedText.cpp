// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/PastedText.h"

#include "platform/text/TextDocument.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

namespace {

// Decides whether clipboard data can be pasted and turns it into a document fragment. Plain text
// is taken directly; Markdown, Qt rich text and HTML are parsed and then go through filtered,
// which rebuilds them paragraph by paragraph in a second document. Character formats pass through
// keptCharFormat there, which lets only bold, italic, underline and strikeout through.
const QLatin1String markdownType("text/markdown");
const QLatin1String qtRichTextType("application/x-qrichtext");

// Whether block is inside a table or another frame of its own.
bool inFrame(const QTextBlock& block)
{
    return block.isValid() && QTextCursor(block).currentFrame() != block.document()->rootFrame();
}

// A link's underline and colour come from its being a link, not from the text: once the link is
// plain text they go too. An underline written on the link itself goes with them.
QTextCharFormat keptFormatOfFragment(QTextCharFormat format)
{
    // Both properties have to go: with the style alone cleared, keptCharFormat would fall back to
    // FontUnderline and underline the text again.
    if (format.isAnchor()) {
        format.clearProperty(QTextFormat::TextUnderlineStyle);
        format.clearProperty(QTextFormat::FontUnderline);
    }
    return keptCharFormat(format);
}

QTextDocumentFragment filtered(const QTextDocumentFragment& pasted)
{
    // A fragment offers no way to walk its blocks, so it is first inserted into a scratch
    // document.
    QTextDocument source;
    QTextCursor(&source).insertFragment(pasted);

    QTextDocument kept;
    QTextCursor out(&kept);
    bool first = true;
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        // A table or other frame is set off by empty paragraphs that nobody wrote; once it is
        // flattened they would only be blank lines.
        if (block.length() == 1 && !inFrame(block) && (inFrame(block.previous()) || inFrame(block.next())))
            continue;
        // The new document already has one empty paragraph, which the first kept block fills;
        // inserting a block for it would leave a blank line on top. The default block format drops
        // alignment, indents and lists.
        if (!first)
            out.insertBlock(QTextBlockFormat(), keptFormatOfFragment(block.charFormat()));
        first = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (isEmbeddedObject(format))
                continue;
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter);
            if (!text.isEmpty())
                out.insertText(text, keptFormatOfFragment(format));
        }
    }
    // The selection is a fragment with its own copy of the content, so it outlives the local
    // document.
    QTextCursor all(&kept);
    all.select(QTextCursor::Document);
    return all.selection();
}

} // namespace

bool canPasteFrom(const QMimeData& source)
{
    if (source.hasFormat(markdownType) || source.hasFormat(qtRichTextType) || source.hasHtml())
        return true;
    return source.hasText() && !source.text().isEmpty();
}

bool isPlainTextPaste(const QMimeData& source)
{
    const QStringList formats = source.formats();
    // Markdown counts only when the source lists it first: with text/plain ahead of it and no rich
    // format offered, the paste is plain text and Markdown signs stay as typed.
    const bool markdownFirst = !formats.isEmpty() && formats.constFirst() == markdownType;
    return !markdownFirst && !source.hasFormat(qtRichTextType) && !source.hasHtml() && source.hasText();
}

std::optional<QTextDocumentFragment> pastedText(const QMimeData& source, const QTextDocument* resources)
{
    if (isPlainTextPaste(source))
        return QTextDocumentFragment::fromPlainText(source.text());
    const QStringList formats = source.formats();
    if (!formats.isEmpty() && formats.constFirst() == markdownType)
        return filtered(QTextDocumentFragment::fromMarkdown(QString::fromUtf8(source.data(markdownType))));
    if (source.hasFormat(qtRichTextType)) {
        // The qrichtext mark in front tells Qt's HTML importer that the data is Qt's own rich
        // text.
        return filtered(QTextDocumentFragment::fromHtml(
            QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") + QString::fromUtf8(source.data(qtRichTextType)), resources));
    }
    if (source.hasHtml())
        return filtered(QTextDocumentFragment::fromHtml(source.html(), resources));
    return std::nullopt;
}

QTextCharFormat keptCharFormat(const QTextCharFormat& format)
{
    QTextCharFormat kept;
    // Weights are reduced to bold or nothing: 600 and 900 both become Bold, while 500 leaves the
    // property unset.
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold)
        kept.setFontWeight(QFont::Bold);
    if (format.fontItalic())
        kept.setFontItalic(true);
    // An explicit style outranks the older on/off property: with NoUnderline set, the text stays
    // without an underline even if FontUnderline is true.
    if (format.hasProperty(QTextFormat::TextUnderlineStyle)) {
        if (format.underlineStyle() != QTextCharFormat::NoUnderline)
            kept.setUnderlineStyle(format.underlineStyle());
    } else if (format.boolProperty(QTextFormat::FontUnderline)) {
        kept.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    }
    if (format.fontStrikeOut())
        kept.setFontStrikeOut(true);
    return kept;
}

} // namespace platform
