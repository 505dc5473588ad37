// SPDX-License-Identifier: GPL-3.0-or-later
#include "highlight/Grammar.h"

#include <QRegularExpressionMatch>

namespace highlight {

// Rewrites and compiles the regex text of language definitions. A pattern first gets distinct
// group names where needed, then its options as an inline group, and compileRegex puts a match
// limit in front. optionedPattern takes that limit off again so that unionOf can join several
// patterns under one limit. After a match, the lookups by name undo the renaming by trying the
// renamed groups too.
QString withOptions(const QString& pattern, bool caseSensitive, bool extended)
{
    QString on;
    QString off;
    (caseSensitive ? off : on) += QLatin1Char('i');
    (extended ? on : off) += QLatin1Char('x');
    QString wrapped = QLatin1String("(?") + on;
    if (!off.isEmpty())
        wrapped += QLatin1Char('-') + off;
    wrapped += QLatin1Char(':') + pattern;
    // An extended pattern can end in a comment, which would swallow the closing parenthesis.
    if (extended)
        wrapped += QLatin1Char('\n');
    wrapped += QLatin1Char(')');
    return wrapped;
}

QString withDistinctNames(const QString& pattern)
{
    // A letter or underscore must follow the <, so the lookbehinds (?<= and (?<! are left alone.
    // (?<a>x)|(?<a>y) becomes (?<a>x)|(?<a_2>y).
    static const QRegularExpression named(QStringLiteral("\\(\\?P?<([A-Za-z_][A-Za-z0-9_]*)>"));
    QString out;
    QHash<QString, int> seen;
    qsizetype at = 0;
    QRegularExpressionMatchIterator matches = named.globalMatch(pattern);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString name = match.captured(1);
        const int count = ++seen[name];
        out += QStringView(pattern).mid(at, match.capturedStart(1) - at);
        out += count == 1 ? name : QStringLiteral("%1_%2").arg(name).arg(count);
        at = match.capturedEnd(1);
    }
    out += QStringView(pattern).mid(at);
    return out;
}

namespace {

const QLatin1String matchLimit("(*LIMIT_MATCH=200000)");

} // namespace

QString optionedPattern(const QRegularExpression& compiled)
{
    // PCRE2 accepts (*LIMIT_MATCH=…) just at the very start of a pattern, so it has to go before
    // the pattern is put inside another.
    const QString pattern = compiled.pattern();
    return pattern.startsWith(matchLimit) ? pattern.mid(matchLimit.size()) : pattern;
}

QRegularExpression unionOf(const QStringList& patterns, std::vector<int>& groups)
{
    // Numbered references would point at other groups once joined.
    static const QRegularExpression refers(QStringLiteral(R"(\\[1-9gk]|\(\?(P[=>]|&|R|[0-9]))"));
    QString joined = matchLimit;
    groups.clear();
    int group = 1;
    for (qsizetype i = 0; i < patterns.size(); ++i) {
        if (refers.match(patterns[i]).hasMatch())
            return QRegularExpression(QStringLiteral("("));
        // Compiled by itself to count its groups, and so that an unbalanced pattern cannot pair up
        // with its neighbours' parentheses.
        const QRegularExpression alone(patterns[i]);
        if (!alone.isValid())
            return QRegularExpression(QStringLiteral("("));
        if (i > 0)
            joined += QLatin1Char('|');
        joined += QLatin1Char('(') + patterns[i] + QLatin1Char(')');
        groups.push_back(group);
        // One for the added group plus the pattern's own: (a)(b) joined with c gives groups 1 and
        // 4.
        group += 1 + alone.captureCount();
    }
    QRegularExpression regex(joined, QRegularExpression::UseUnicodePropertiesOption);
    regex.optimize();
    return regex;
}

QRegularExpression compileRegex(const QString& pattern, bool caseSensitive, bool extended)
{
    QRegularExpression regex(matchLimit + withOptions(pattern, caseSensitive, extended),
        QRegularExpression::UseUnicodePropertiesOption);
    regex.optimize();
    return regex;
}

namespace {

// Finds which of the groups name, name_2 … name_9 took part in the match. When none did, name
// itself comes back, and the callers then get a null string or -1.
QString twinName(const QRegularExpressionMatch& match, const QString& name)
{
    if (match.capturedStart(name) >= 0)
        return name;
    for (int twin = 2; twin < 10; ++twin) {
        const QString renamed = QStringLiteral("%1_%2").arg(name).arg(twin);
        if (match.capturedStart(renamed) >= 0)
            return renamed;
    }
    return name;
}

} // namespace

QString capturedByName(const QRegularExpressionMatch& match, const QString& name)
{
    return match.captured(twinName(match, name));
}

qsizetype capturedStartByName(const QRegularExpressionMatch& match, const QString& name)
{
    return match.capturedStart(twinName(match, name));
}

qsizetype capturedEndByName(const QRegularExpressionMatch& match, const QString& name)
{
    return match.capturedEnd(twinName(match, name));
}

} // namespace highlight
