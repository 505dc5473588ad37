// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextCharFormat>
#include <QTextDocumentFragment>

#include <optional>

class QMimeData;
class QTextDocument;

namespace platform {

// Whether source holds something the editor takes when pasted or dropped: text, markdown or a
// web page; an image or another object alone is not.
bool canPasteFrom(const QMimeData& source);

// Whether pastedText takes source as plain text: it holds no markdown first, no rich text and no
// web page.
bool isPlainTextPaste(const QMimeData& source);

// What the editor keeps of pasted or dropped data: the characters with bold, italic, underline
// and strikethrough, one plain paragraph per paragraph of the source. Every other character and
// paragraph format goes (fonts, sizes, colours, highlights, alignment, indents); a link becomes
// its text; images, tables and other objects are dropped, a table's cells becoming paragraphs.
// Markdown is read when the source puts it first, then Qt's own rich text, a web page, and plain
// text, as the editor itself prefers them. resources resolves relative names in a web page.
// Nothing when source holds none of these.
std::optional<QTextDocumentFragment> pastedText(const QMimeData& source, const QTextDocument* resources);

// The four formats the editor offers, taken from format: bold (a weight from semi-bold on),
// italic, underline (in its own style) and strikethrough, and nothing else.
QTextCharFormat keptCharFormat(const QTextCharFormat& format);

} // namespace platform
