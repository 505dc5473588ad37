// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace Orvel_2_5 {

// How a document's lines are indented and the edits that follow from it: one level of
// indentation (a tab, or 2, 4 or 8 spaces), the character after which a new line goes one level
// deeper (':' in Python, '{' in the C family), and indenting, unindenting and breaking lines with
// a QTextCursor, each edit one step of undo. Nothing here knows the editor widget.
class Indentation {
public:
    // Indentation by unit (a tab or spaces), one level deeper after a line ending in opener
    // (none when null), a tab being tabWidth columns wide.
    explicit Indentation(QString unit = QStringLiteral("\t"), QChar opener = QChar(), int tabWidth = 4);

    // The indentation of a document kept in fileName: for source, what its text already uses (tabs,
    // or the most common step of leading spaces: 2, 4 or 8), else the language's custom (4 spaces
    // where its style guides say spaces, a tab for the rest); prose is indented by a tab. Looks
    // at no more than the first few thousand lines.
    static Indentation forDocument(const QTextDocument& document, const QString& fileName);
    // What the text itself uses, looked for in its first lines: "\t", "  ", "    ", "        ",
    // or empty when no line tells.
    static QString unitUsedIn(const QTextDocument& document);

    // One level: a tab or spaces.
    const QString& unit() const { return unit_; }
    // The character after which a new line is one level deeper; null for none.
    QChar opener() const { return opener_; }
    // How many columns one level is.
    int width() const;

    // Whether Tab with this selection indents lines rather than typing: it spans lines, or holds
    // all of one non-empty line.
    static bool selectsLines(const QTextCursor& cursor);
    // Indents each non-empty line that cursor's selection touches by one level, a selection
    // ending at the very start of a line leaving that line out; one step of undo. The selection
    // then holds the lines from their start.
    void indentLines(QTextCursor& cursor) const;
    // Takes one level off the start of each line the selection touches (the cursor's line without
    // a selection): a leading tab, or up to width() spaces and a tab after them; one step of
    // undo, lines without indentation left as they are. False when nothing changed.
    bool unindentLines(QTextCursor& cursor) const;
    // Types one level at the cursor: a tab, or the spaces up to the next multiple of width();
    // a selection is replaced.
    void insertIndent(QTextCursor& cursor) const;
    // Breaks the line at the cursor (a selection is replaced) and starts the new line with the
    // leading whitespace of the old one up to the cursor, one level more when the text before the
    // cursor ends in opener(); one step of undo.
    void breakLine(QTextCursor& cursor) const;

    // The tabs and spaces that start block's text.
    static QString leadingWhitespace(const QTextBlock& block);

private:
    QString unit_;
    QChar opener_;
    int tabWidth_;
};

} // namespace Orvel_2_5
