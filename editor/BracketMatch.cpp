// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/BracketMatch.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace Orvel_2_5 {

namespace {

// Finds the bracket at a position and scans for its partner. BracketMatch::at tries the two
// neighbouring characters, indexIn tells which kind each is, and partnerOf searches forward from
// an opening bracket or backward from a closing one. The two sets share their order, so an index
// in one names the partner in the other.
constexpr char16_t opening[] = u"([{";
constexpr char16_t closing[] = u")]}";

int indexIn(const char16_t* set, QChar c)
{
    for (int i = 0; i < 3; ++i) {
        if (set[i] == c.unicode())
            return i;
    }
    return -1;
}

QChar characterAt(const QTextDocument& document, int position)
{
    // The document's final paragraph break counts in characterCount() but is not text, hence the -
    // 1. The null character returned here matches neither set.
    if (position < 0 || position >= document.characterCount() - 1)
        return QChar();
    const QTextBlock block = document.findBlock(position);
    const int inBlock = position - block.position();
    // Reads only the fragment holding the character, not the whole paragraph.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (inBlock < fragment.position() - block.position() + fragment.length())
            return fragment.text().at(inBlock - (fragment.position() - block.position()));
    }
    // No fragment covers the paragraph's own break, so a position there falls through the loop.
    return QChar(QChar::ParagraphSeparator);
}

int partnerOf(const QTextDocument& document, int position, QChar open, QChar close, bool forward)
{
    // Only the characters within reach are read: a window of the text, never a whole paragraph
    // or document, whatever their size.
    const int last = document.characterCount() - 1;
    const int from = forward ? position + 1 : std::max(0, position - BracketMatch::reach);
    const int to = forward ? std::min(last, position + 1 + BracketMatch::reach) : position;
    if (to <= from)
        return -1;
    // QTextCursor takes only a non-const document; this one selects and edits nothing.
    QTextCursor window(const_cast<QTextDocument*>(&document));
    window.setPosition(from);
    window.setPosition(to, QTextCursor::KeepAnchor);
    // selectedText() gives one character per document position, paragraph breaks included, so
    // index i stands for position from + i.
    const QString text = window.selectedText();
    int depth = 0;
    if (forward) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == open)
                ++depth;
            else if (text.at(i) == close && depth-- == 0)
                return from + int(i);
        }
    } else {
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            if (text.at(i) == close)
                ++depth;
            else if (text.at(i) == open && depth-- == 0)
                return from + int(i);
        }
    }
    return -1;
}

} // namespace

std::optional<BracketMatch> BracketMatch::at(const QTextDocument& document, int position)
{
    // The first bracket found decides, even with partner -1; the character before is then not
    // tried.
    for (const int at : { position, position - 1 }) {
        const QChar c = characterAt(document, at);
        if (const int open = indexIn(opening, c); open >= 0)
            return BracketMatch(at, partnerOf(document, at, c, QChar(closing[open]), true));
        if (const int close = indexIn(closing, c); close >= 0)
            return BracketMatch(at, partnerOf(document, at, QChar(opening[close]), c, false));
    }
    return std::nullopt;
}

} // namespace Orvel_2_5
