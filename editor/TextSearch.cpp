// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/TextSearch.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace Orvel_2_5 {

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.isMark();
}

QTextCursor selected(const QTextDocument& document, int start, int length)
{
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
}

bool TextSearch::isWholeWordAt(const QString& text, qsizetype index) const
{
    if (!options_.wholeWords)
        return true;
    const qsizetype end = index + pattern_.size();
    return (index == 0 || !isWordCharacter(text.at(index - 1))) && (end >= text.size() || !isWordCharacter(text.at(end)));
}

qsizetype TextSearch::indexIn(const QString& text, qsizetype from) const
{
    if (pattern_.isEmpty())
        return -1;
    const Qt::CaseSensitivity cs = options_.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype index = text.indexOf(pattern_, from, cs); index >= 0; index = text.indexOf(pattern_, index + 1, cs)) {
        if (isWholeWordAt(text, index))
            return index;
    }
    return -1;
}

qsizetype TextSearch::lastIndexIn(const QString& text, qsizetype end) const
{
    const qsizetype latestStart = std::min(end, text.size()) - pattern_.size();
    if (pattern_.isEmpty() || latestStart < 0)
        return -1;
    const Qt::CaseSensitivity cs = options_.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // lastIndexOf takes -1 as "from the end", so a search that reaches the start stops by hand.
    for (qsizetype index = text.lastIndexOf(pattern_, latestStart, cs); index >= 0;
         index = index > 0 ? text.lastIndexOf(pattern_, index - 1, cs) : -1) {
        if (isWholeWordAt(text, index))
            return index;
    }
    return -1;
}

bool TextSearch::isMatchAt(const QTextDocument& document, int start, int end) const
{
    if (pattern_.isEmpty() || end - start != pattern_.size())
        return false;
    const QTextBlock block = document.findBlock(start);
    if (!block.isValid() || end > block.position() + block.length() - 1)
        return false;
    const QString text = block.text();
    const qsizetype index = start - block.position();
    const Qt::CaseSensitivity cs = options_.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return QStringView(text).sliced(index, pattern_.size()).compare(pattern_, cs) == 0 && isWholeWordAt(text, index);
}

void TextSearch::forEachMatchIn(const QTextBlock& block, const std::function<void(int)>& found) const
{
    if (pattern_.isEmpty() || block.length() <= pattern_.size())
        return;
    const QString text = block.text();
    for (qsizetype index = indexIn(text, 0); index >= 0; index = indexIn(text, index + pattern_.size()))
        found(block.position() + int(index));
}

QTextCursor TextSearch::findFrom(const QTextDocument& document, int position, bool backward) const
{
    QTextBlock block = document.findBlock(position);
    if (!backward) {
        qsizetype from = position - block.position();
        for (; block.isValid(); block = block.next(), from = 0) {
            if (block.length() - 1 - from < pattern_.size())
                continue;
            const qsizetype index = indexIn(block.text(), from);
            if (index >= 0)
                return selected(document, block.position() + int(index), int(pattern_.size()));
        }
        return {};
    }
    qsizetype end = position - block.position();
    for (; block.isValid(); block = block.previous(), end = block.length()) {
        if (block.length() - 1 < pattern_.size())
            continue;
        const qsizetype index = lastIndexIn(block.text(), end);
        if (index >= 0)
            return selected(document, block.position() + int(index), int(pattern_.size()));
    }
    return {};
}

QTextCursor TextSearch::find(const QTextDocument& document, int position, bool backward, bool wrap) const
{
    if (pattern_.isEmpty())
        return {};
    QTextCursor found = findFrom(document, position, backward);
    if (found.isNull() && wrap)
        found = findFrom(document, backward ? document.characterCount() - 1 : 0, backward);
    return found;
}

} // namespace Orvel_2_5
