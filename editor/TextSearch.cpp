// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/TextSearch.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace Orvel_2_5 {

namespace {

// Looks for a pattern one paragraph at a time, working on a copy of the paragraph's text and
// adding its position in the document to turn an index into a place for a cursor. Going forward,
// matches are chained: matchIn gives one, and the next call starts where that one ended, which
// keeps them from overlapping. isMatchAt and lastMatchIn walk the same chain for a regular
// expression, from the paragraph's start. The expression is compiled once, in the constructor, and
// the methods after it only read the members, so they can be called in any order.
bool isWordCharacter(QChar c)
{
    // A combining mark belongs to the letter before it: "cafe" followed by U+0301 is not the whole
    // word "cafe".
    return c.isLetterOrNumber() || c == u'_' || c.isMark();
}

QTextCursor selected(const QTextDocument& document, int start, int length)
{
    // QTextCursor takes a document it may change; this one is only used to hold a selection, so
    // the const is cast away here and nowhere else.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

TextSearch::TextSearch(QString pattern, Options options)
    : pattern_(std::move(pattern))
    , options_(options)
{
    if (options_.regularExpression) {
        // With Unicode properties, \w, \d and \b also know letters and digits beyond ASCII, such
        // as é.
        QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
        if (!options_.matchCase)
            flags |= QRegularExpression::CaseInsensitiveOption;
        expression_ = QRegularExpression(pattern_, flags);
    }
}

bool TextSearch::isValid() const
{
    // A plain text has no syntax to get wrong; its expression_ stays as default-constructed and is
    // never asked.
    return !options_.regularExpression || expression_.isValid();
}

QString TextSearch::errorString() const
{
    if (isValid())
        return QString();
    // patternErrorOffset counts from 0 and the sentence from 1: offset 4 is shown as character 5.
    return QCoreApplication::translate("TextSearch", "Not a valid regular expression: %1 at character %2")
        .arg(expression_.errorString())
        .arg(expression_.patternErrorOffset() + 1);
}

// Looks only at the two neighbours of the match, so a pattern with spaces in it can be whole too.
// In "concat cat", "cat" at 3 is refused because of the n before it, and the one at 7 is taken.
bool TextSearch::isWholeWordAt(const QString& text, qsizetype index, qsizetype length) const
{
    if (!options_.wholeWords)
        return true;
    const qsizetype end = index + length;
    // The paragraph's ends count as word ends, and testing for them first keeps at() within the
    // text.
    return (index == 0 || !isWordCharacter(text.at(index - 1))) && (end >= text.size() || !isWordCharacter(text.at(end)));
}

TextSearch::Match TextSearch::matchIn(const QString& text, qsizetype from) const
{
    if (pattern_.isEmpty() || !isValid())
        return {};
    if (options_.regularExpression) {
        for (qsizetype at = from; at <= text.size();) {
            // Passing an offset instead of a cut-off text lets lookbehinds and \b see the
            // characters before it.
            const QRegularExpressionMatch match = expression_.match(text, at);
            if (!match.hasMatch())
                return {};
            const qsizetype index = match.capturedStart();
            const qsizetype length = match.capturedLength();
            if (length > 0 && isWholeWordAt(text, index, length))
                return { index, length };
            // One step on from the start, not from the end: a refused match may overlap a good
            // one, and an empty one would otherwise be found forever. For a* in "baa", the empty
            // match at 0 is refused and the next try, from 1, gives "aa".
            at = index + 1;
        }
        return {};
    }
    const Qt::CaseSensitivity cs = options_.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype index = text.indexOf(pattern_, from, cs); index >= 0; index = text.indexOf(pattern_, index + 1, cs)) {
        if (isWholeWordAt(text, index, pattern_.size()))
            return { index, pattern_.size() };
    }
    return {};
}

TextSearch::Match TextSearch::lastMatchIn(const QString& text, qsizetype end) const
{
    // findFrom passes a whole block's length, which counts the paragraph separator and so lies one
    // past the text.
    end = std::min(end, text.size());
    if (pattern_.isEmpty() || !isValid())
        return {};
    if (options_.regularExpression) {
        // Matches do not overlap, so the last one is found by going through them from the start.
        Match last;
        // Ends at the first match that reaches past end, as those after it end later still.
        // Matches have a length above 0, so each turn moves on.
        for (Match m = matchIn(text, 0); m.index >= 0 && m.index + m.length <= end; m = matchIn(text, m.index + m.length))
            last = m;
        return last;
    }
    // A match that ends by 10 with a pattern of 3 starts at 7 at the latest; a negative start
    // would mean "from the end" to lastIndexOf.
    const qsizetype latestStart = end - pattern_.size();
    if (latestStart < 0)
        return {};
    const Qt::CaseSensitivity cs = options_.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // lastIndexOf takes -1 as "from the end", so a search that reaches the start stops by hand.
    for (qsizetype index = text.lastIndexOf(pattern_, latestStart, cs); index >= 0;
         index = index > 0 ? text.lastIndexOf(pattern_, index - 1, cs) : -1) {
        if (isWholeWordAt(text, index, pattern_.size()))
            return { index, pattern_.size() };
    }
    return {};
}

bool TextSearch::isMatchAt(const QTextDocument& document, int start, int end) const
{
    if (pattern_.isEmpty() || !isValid() || end <= start)
        return false;
    const QTextBlock block = document.findBlock(start);
    // The block's length includes its separator, so a range that takes the separator in, or runs
    // into the next paragraph, is no match.
    if (!block.isValid() || end > block.position() + block.length() - 1)
        return false;
    const QString text = block.text();
    const qsizetype index = start - block.position();
    if (options_.regularExpression) {
        // The match found from the paragraph's start, as find and count see it, not any match
        // that happens to start here.
        Match m = matchIn(text, 0);
        // For the expression aa in "aaaa" the chain is 0, 2: a range starting at 1 is passed over
        // and refused.
        while (m.index >= 0 && m.index < index)
            m = matchIn(text, m.index + m.length);
        return m.index == index && m.length == end - start;
    }
    // Equal lengths also keep sliced() below inside the text, since end was checked against the
    // block.
    if (end - start != pattern_.size())
        return false;
    const Qt::CaseSensitivity cs = options_.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return QStringView(text).sliced(index, pattern_.size()).compare(pattern_, cs) == 0 && isWholeWordAt(text, index, pattern_.size());
}

QString TextSearch::replacementAt(const QTextDocument& document, int start, int end, const QString& replacement) const
{
    if (!options_.regularExpression)
        return replacement;
    const QTextBlock block = document.findBlock(start);
    return replacementIn(block.text(), { start - block.position(), end - start }, replacement);
}

QString TextSearch::replacementIn(const QString& text, Match match, const QString& replacement) const
{
    if (!options_.regularExpression)
        return replacement;
    // The groups were not kept with the match, so it is matched again, anchored at its index and
    // against the whole text, where lookarounds have the same surroundings as before.
    const QRegularExpressionMatch found = expression_.match(text, match.index, QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption);
    // The groups are those of the match as found from this place; any other match has none.
    const bool same = found.hasMatch() && found.capturedLength() == match.length;
    QString result;
    result.reserve(replacement.size());
    // One pass from left to right, so an escaped backslash followed by n gives a backslash and the
    // letter n, not a line end.
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        // A backslash that ends the replacement has nothing to escape and stands for itself.
        if (c != u'\\' || i + 1 == replacement.size()) {
            result += c;
            continue;
        }
        const QChar next = replacement.at(++i);
        // One digit is read: \12 is group 1 followed by the character 2.
        if (next >= u'0' && next <= u'9') {
            // A group that took part in no match stands for nothing.
            if (same)
                result += found.captured(next.unicode() - u'0');
        } else if (next == u'n') {
            result += u'\n';
        } else if (next == u't') {
            result += u'\t';
        } else {
            result += next;
        }
    }
    return result;
}

void TextSearch::forEachMatchIn(const QString& text, int blockPosition, qsizetype from, qsizetype to,
                                const std::function<void(int, int)>& found) const
{
    to = std::min(to, text.size());
    // Needs no check of the pattern: matchIn answers -1 for an empty or invalid one, and the loop
    // does not start.
    for (Match m = matchIn(text, from); m.index >= 0 && m.index + m.length <= to; m = matchIn(text, m.index + m.length))
        found(blockPosition + int(m.index), int(m.length));
}

void TextSearch::forEachMatchIn(const QTextBlock& block, const std::function<void(int, int)>& found) const
{
    // Spares the copy of the text where nothing can match: a block of length 5 holds 4 characters,
    // too few for a pattern of 5.
    if (pattern_.isEmpty() || !isValid() || (!options_.regularExpression && block.length() <= pattern_.size()))
        return;
    const QString text = block.text();
    forEachMatchIn(text, block.position(), 0, text.size(), found);
}

QTextCursor TextSearch::findFrom(const QTextDocument& document, int position, bool backward) const
{
    QTextBlock block = document.findBlock(position);
    // What an expression needs at least is not known, so only an empty stretch is skipped for it.
    const qsizetype shortest = options_.regularExpression ? 1 : pattern_.size();
    if (!backward) {
        qsizetype from = position - block.position();
        // The offset applies to the first block alone; the ones after it are searched from their
        // start.
        for (; block.isValid(); block = block.next(), from = 0) {
            if (block.length() - 1 - from < shortest)
                continue;
            const Match m = matchIn(block.text(), from);
            if (m.index >= 0)
                return selected(document, block.position() + int(m.index), int(m.length));
        }
        return {};
    }
    qsizetype end = position - block.position();
    // The end is taken after the step back, so it is the previous block's length; lastMatchIn cuts
    // it to the text.
    for (; block.isValid(); block = block.previous(), end = block.length()) {
        if (block.length() - 1 < shortest)
            continue;
        const Match m = lastMatchIn(block.text(), end);
        if (m.index >= 0)
            return selected(document, block.position() + int(m.index), int(m.length));
    }
    return {};
}

QTextCursor TextSearch::find(const QTextDocument& document, int position, bool backward, bool wrap) const
{
    if (pattern_.isEmpty() || !isValid())
        return {};
    QTextCursor found = findFrom(document, position, backward);
    // The second search covers the whole document again from its far end, so a lone match is found
    // once more even when position lies inside or beyond it. The last position of a cursor is
    // characterCount() - 1.
    if (found.isNull() && wrap)
        found = findFrom(document, backward ? document.characterCount() - 1 : 0, backward);
    return found;
}

} // namespace Orvel_2_5
