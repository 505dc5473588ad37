// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

class QTextDocument;

namespace platform {

// A document's raw text (what QTextDocument::toRawText gives: paragraph breaks as U+2029, and
// every character as the document holds it, no-break spaces and line separators included) taken
// a range at a time, at about the cost of copying it. Qt's own ranged reads (QTextCursor's
// selection, a paragraph's text) look every piece of the text up from the root of the document's
// tree, which made a large text several times slower to take than to write.
class RawText {
public:
    // Appends the document's raw text from position from up to to (at most characterCount() - 1,
    // before the document's last paragraph break) to out; nothing when from >= to.
    static void append(const QTextDocument& document, int from, int to, QString& out);
    // False when the document's raw text from position from up to to surely lacks c; true when
    // it holds c or, for a range of most of a large document (a whole file coming in), when the
    // document's buffer does: read at once, it may also hold text since taken out.
    static bool mayContain(const QTextDocument& document, int from, int to, QChar c);
    // ContentHash of the whole raw text (of toRawText()), read where the document keeps it, with no
    // copy of it made.
    static std::uint64_t hashOf(const QTextDocument& document);
};

} // namespace platform
