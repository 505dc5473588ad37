// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTextCursor>

#include <functional>

class QTextBlock;
class QTextDocument;

namespace Orvel_2_5 {

// One search for a text in a document, as the find bar runs it: case-sensitive or not, whole
// words or any occurrence. Matches never overlap and never cross a paragraph; a whole word is
// one with no letter, digit or underscore right before or after it. Finding the next match,
// counting and replacing all see exactly the same matches.
class TextSearch {
public:
    // How a search compares.
    struct Options {
        bool matchCase = false;
        bool wholeWords = false;
    };

    // A search for pattern; an empty pattern matches nothing.
    TextSearch(QString pattern, Options options);

    // The text searched for.
    const QString& pattern() const { return pattern_; }
    // How it compares.
    Options options() const { return options_; }

    // The first match in text that starts at or after from, or -1.
    qsizetype indexIn(const QString& text, qsizetype from) const;
    // The last match in text that ends at or before end, or -1.
    qsizetype lastIndexIn(const QString& text, qsizetype end) const;

    // The next match from position on (forward) or the last one ending by it (backward), selected
    // in a cursor; past the end of the document it goes on from the other end when wrap is set.
    // A null cursor when there is none.
    QTextCursor find(const QTextDocument& document, int position, bool backward, bool wrap) const;

    // Whether the characters from start to end of document are exactly one match.
    bool isMatchAt(const QTextDocument& document, int start, int end) const;

    // Calls found with the document position of each match in block, in order.
    void forEachMatchIn(const QTextBlock& block, const std::function<void(int)>& found) const;

private:
    bool isWholeWordAt(const QString& text, qsizetype index) const;
    QTextCursor findFrom(const QTextDocument& document, int position, bool backward) const;

    QString pattern_;
    Options options_;
};

} // namespace Orvel_2_5
