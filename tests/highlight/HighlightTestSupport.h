// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "highlight/Highlight.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

namespace highlighttest {

// Where Debian's libgtksourceview-5-common puts the definitions and schemes.
inline QString packagedLanguages()
{
    return QStringLiteral("/usr/share/gtksourceview-5/language-specs");
}

inline QString packagedSchemes()
{
    return QStringLiteral("/usr/share/gtksourceview-5/styles");
}

// Writes text to name in dir; false when it could not.
inline bool writeFile(const QDir& dir, const QString& name, const QString& text)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text.toUtf8()) >= 0;
}

// A small language definition file around definitions (the <definitions> body) and styles.
inline QString languageFile(const QString& id, const QString& definitions, const QString& styles = {},
    const QString& extra = {})
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<language id="%1" name="%1" version="2.0">
  <metadata><property name="globs">*.%1</property></metadata>
  <styles>%3</styles>
  %4
  <definitions>%2</definitions>
</language>
)")
        .arg(id, definitions, styles, extra);
}

// Every line of text analysed from the language's first state, each line's spans apart.
struct Analysed {
    QStringList lines;
    std::vector<std::vector<highlight::Span>> spans;
    highlight::State end;
};

inline Analysed analyse(const highlight::Language& language, const QString& text)
{
    Analysed result;
    result.lines = text.split(QLatin1Char('\n'));
    highlight::State state = language.initialState();
    for (const QString& line : std::as_const(result.lines)) {
        std::vector<highlight::Span> spans;
        state = language.highlightLine(line, state, spans);
        result.spans.push_back(std::move(spans));
    }
    result.end = state;
    return result;
}

// The chain of style names at column of line, empty where nothing is styled.
inline QStringList chainAt(const highlight::Language& language, const Analysed& analysed, int line, int column)
{
    return language.styleChain(highlight::styleAt(analysed.spans[std::size_t(line)], column));
}

// The chain at the first character of the first occurrence of needle, and whether every
// character of the occurrence has that same style; line -1 when needle is not in the text.
struct Found {
    int line = -1;
    int column = -1;
    QStringList chain;
    bool uniform = false;
};

inline Found findStyle(const highlight::Language& language, const Analysed& analysed, const QString& needle)
{
    Found found;
    for (int line = 0; line < analysed.lines.size(); ++line) {
        const qsizetype column = analysed.lines[line].indexOf(needle);
        if (column < 0)
            continue;
        found.line = line;
        found.column = int(column);
        const auto& spans = analysed.spans[std::size_t(line)];
        const int style = highlight::styleAt(spans, int(column));
        found.chain = language.styleChain(style);
        found.uniform = true;
        for (qsizetype at = column; at < column + needle.size(); ++at)
            found.uniform = found.uniform && highlight::styleAt(spans, int(at)) == style;
        break;
    }
    return found;
}

// Whether class name holds at column of line: the innermost span there says.
inline bool hasClassAt(const highlight::Language& language, const Analysed& analysed, int line, int column,
    const QString& name)
{
    const int bit = language.classIndex(name);
    unsigned classes = 0;
    for (const highlight::Span& span : analysed.spans[std::size_t(line)]) {
        if (column >= span.start && column < span.start + span.length)
            classes = span.classes;
    }
    return bit >= 0 && (classes & (1u << bit));
}

} // namespace highlighttest
