// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class QTextCursor;
class QTextDocument;

namespace Orvel_2_5 {

// A place to go to as a person types it: "line" or "line:column", both counted from 1, spaces
// around either number allowed.
class LineTarget {
public:
    // The place text names, or nothing for anything else (empty, zero, a sign, letters, a third
    // part): error() says why.
    static std::optional<LineTarget> parse(QStringView text, QString* error = nullptr);

    // The line asked for, from 1.
    int line() const { return line_; }
    // The column asked for, from 1; 0 when none was given.
    int column() const { return column_; }

    // A cursor at the place in document: a line past the last is the last line, a column past
    // the line's end is its end, no column is the line's start; a column counts characters,
    // one for a pair of surrogates.
    QTextCursor cursorIn(QTextDocument& document) const;

private:
    LineTarget(int line, int column) : line_(line), column_(column) { }

    int line_;
    int column_;
};

} // namespace Orvel_2_5
