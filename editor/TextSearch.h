// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QTextCursor>

#include <functional>

class QTextBlock;
class QTextDocument;

namespace Orvel_2_5 {

// One search in a document, as the find bar runs it: a text or a regular expression
// (QRegularExpression, Perl's syntax), case-sensitive or not, whole words or any occurrence.
// Matches are never empty, never overlap and never cross a paragraph; a whole word is one with
// no letter, digit or underscore right before or after it. Finding the next match, counting,
// marking and replacing all see exactly the same matches. A regular expression that does not
// compile matches nothing and says why (errorString()).
class TextSearch {
public:
    // How a search compares.
    struct Options {
        bool matchCase = false;
        bool wholeWords = false;
        bool regularExpression = false;
    };

    // One match in a paragraph's text.
    struct Match {
        qsizetype index = -1;
        qsizetype length = 0;
    };

    // A search for pattern; an empty pattern matches nothing.
    TextSearch(QString pattern, Options options);

    // The text searched for.
    const QString& pattern() const { return pattern_; }
    // How it compares.
    Options options() const { return options_; }
    // False for a regular expression that does not compile.
    bool isValid() const;
    // Why the regular expression does not compile, in a sentence with the place of the fault;
    // empty when it does.
    QString errorString() const;

    // The first match in text that starts at or after from; index -1 when there is none.
    Match matchIn(const QString& text, qsizetype from) const;
    // The last match in text that ends at or before end; index -1 when there is none.
    Match lastMatchIn(const QString& text, qsizetype end) const;
    // The first match's index in text at or after from, or -1.
    qsizetype indexIn(const QString& text, qsizetype from) const { return matchIn(text, from).index; }

    // The next match from position on (forward) or the last one ending by it (backward), selected
    // in a cursor; past the end of the document it goes on from the other end when wrap is set.
    // A null cursor when there is none.
    QTextCursor find(const QTextDocument& document, int position, bool backward, bool wrap) const;

    // Whether the characters from start to end of document are exactly one match.
    bool isMatchAt(const QTextDocument& document, int start, int end) const;
    // What replacement puts in place of the match from start to end of document: replacement
    // itself for a text; for a regular expression, \0 to \9 there stand for the match and its
    // groups, \n for a line end, \t for a tab and \\ for a backslash.
    QString replacementAt(const QTextDocument& document, int start, int end, const QString& replacement) const;

    // The same for match in a paragraph's text.
    QString replacementIn(const QString& text, Match match, const QString& replacement) const;

    // Calls found with the document position and length of each match in block, in order.
    void forEachMatchIn(const QTextBlock& block, const std::function<void(int, int)>& found) const;
    // The same for the part of text from from to to, text being the paragraph's that starts at
    // document position blockPosition; a match must lie wholly in that part.
    void forEachMatchIn(const QString& text, int blockPosition, qsizetype from, qsizetype to,
                        const std::function<void(int, int)>& found) const;

private:
    bool isWholeWordAt(const QString& text, qsizetype index, qsizetype length) const;
    QTextCursor findFrom(const QTextDocument& document, int position, bool backward) const;

    QString pattern_;
    Options options_;
    QRegularExpression expression_;
};

} // namespace Orvel_2_5
