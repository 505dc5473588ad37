// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace highlight {

// A regular expression as a definition writes it, with its own options where it sets them.
struct RawRegex {
    bool present = false;
    QString text;
    std::optional<bool> caseSensitive;
    std::optional<bool> extended;
    bool duplicateNames = false;
};

// One entry of a context's include list: a reference to a context (by full id, "c:string"), to all
// of a context's children ("c:string" with all), or to a context defined in place (its own id).
struct RawInclude {
    QString ref;
    bool all = false;
    bool original = false;
    bool ignoreStyle = false;
    QString styleRef; // full style id replacing the referenced context's own, or empty
};

// A sub-pattern context: a style for one group of its parent's match, start or end.
struct RawSubPattern {
    QString group; // a number or a name
    QString where; // "", "start" or "end"
    QString styleRef;
    QStringList classes;
    QStringList classesDisabled;
};

// A context definition as read, every id qualified with its language.
struct RawContext {
    QString id;
    QString language;
    QString styleRef;
    QHash<QString, QString> flags; // extend-parent, end-parent, end-at-line-end, once-only, ...
    QStringList classes;
    QStringList classesDisabled;
    std::optional<bool> caseSensitive;
    RawRegex match;
    RawRegex start;
    RawRegex end;
    QStringList keywords;
    RawRegex prefix;
    RawRegex suffix;
    std::vector<RawInclude> includes;
    std::vector<RawSubPattern> subPatterns;
};

// One language definition file, read with a streaming XML reader; nothing is compiled here.
class LanguageFile {
public:
    // The definition in path, or nothing with the reason in error. With metadataOnly it stops
    // after the language's id, name, globs and mime types.
    static std::optional<LanguageFile> read(const QString& path, QString* error, bool metadataOnly = false);

    QString id;
    QString name;
    bool hidden = false;
    QStringList globs;
    QStringList mimeTypes;
    QHash<QString, QString> styleMapTo; // full style id -> full id it maps to (empty: none)
    QHash<QString, RawRegex> defines; // full id -> regex
    QHash<QString, RawContext> contexts; // full id -> context
    std::vector<std::pair<QString, QString>> replacements; // full id -> full id
    bool caseSensitive = true;
    bool extended = false;
    QString keywordCharClass;
    QSet<QString> mentionedLanguages; // every language prefix its references name
};

} // namespace highlight
