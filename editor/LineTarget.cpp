// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/LineTarget.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <limits>

namespace Orvel_2_5 {

namespace {

// Turns a typed place such as "12:5" into a text cursor. LineTarget::parse splits the text at its
// first colon and has positiveNumber read each part, making a target only when both succeed. No
// document is needed until cursorIn, which fits the numbers to the one it is given.
std::optional<int> positiveNumber(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Far past any line there can be: the last line.
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max();
    }
    if (value == 0)
        return std::nullopt;
    return int(value);
}

} // namespace

std::optional<LineTarget> LineTarget::parse(QStringView text, QString* error)
{
    const qsizetype colon = text.indexOf(u':');
    const std::optional<int> line = positiveNumber(colon < 0 ? text : text.left(colon));
    // 0 stands for no column and differs from a failed one: "12" passes, "12:" does not.
    std::optional<int> column = 0;
    if (colon >= 0)
        column = positiveNumber(text.mid(colon + 1));
    if (line && column)
        return LineTarget(*line, *column);
    if (error)
        *error = QCoreApplication::translate("LineTarget", "Type a line number from 1, or line:column");
    return std::nullopt;
}

QTextCursor LineTarget::cursorIn(QTextDocument& document) const
{
    QTextBlock block = document.findBlockByNumber(std::min(line_, document.blockCount()) - 1);
    if (!block.isValid())
        block = document.lastBlock();
    QTextCursor cursor(block);
    if (column_ > 1) {
        const QString text = block.text();
        qsizetype index = 0;
        // Column 1 is index 0, so column 3 takes two steps. A surrogate pair is one step of two
        // units, which keeps the cursor out of its middle.
        for (int steps = 1; steps < column_ && index < text.size(); ++steps)
            index += text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate() ? 2 : 1;
        cursor.setPosition(block.position() + int(index));
    }
    return cursor;
}

} // namespace Orvel_2_5
