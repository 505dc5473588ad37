// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

namespace highlight {

// A style for one group of a match, start or end.
struct SubPattern {
    int group = -1; // the group's number, or -1 when it is named
    QString name;
    bool atEnd = false;
    int style = -1;
    unsigned addClasses = 0;
    unsigned removeClasses = 0;
};

// A context as its parent sees it: where the include list put it, with the reference's overrides.
struct Child {
    int context = -1;
    bool ignoreStyle = false;
    int style = -2; // the reference's own style, -2 when it keeps the context's
};

// One compiled context. A simple context is one match; a container opens with its start and stays
// open until its end, its parent's end (when it does not extend the parent) or the line's end.
struct Context {
    QString id;
    bool container = false;
    int style = -1;
    bool styleInside = false;
    bool extendParent = true;
    bool endParent = false;
    bool endAtLineEnd = false;
    bool onceOnly = false;
    bool firstLineOnly = false;
    unsigned addClasses = 0;
    unsigned removeClasses = 0;
    QRegularExpression match; // the match of a simple context, the start of a container
    bool hasMatch = false;
    QString endPattern; // expanded, but with \%{…@start} still in it when endRefersToStart
    bool endRefersToStart = false;
    bool caseSensitive = true;
    bool extended = false;
    QRegularExpression end;
    bool hasEnd = false;
    std::vector<SubPattern> subPatterns;
    std::vector<Child> children;
    // Every child's match in one regex, in the children's order, so that one search finds the
    // first child that matches where the earliest does; each child's own group is unionGroups[i].
    // Null where a child's pattern cannot stand inside another (back references).
    std::shared_ptr<const QRegularExpression> childUnion;
    std::vector<int> unionGroups;
    bool hasFirstLineOnlyChild = false;
};

// A language compiled from its definition and every definition it draws on.
struct Grammar {
    QString id;
    QString name;
    std::vector<Context> contexts;
    int root = -1;
    std::vector<QStringList> styles;
    QStringList classes;

    // Switched on once: the language then answers every line without spans.
    mutable std::atomic<bool> switchedOff { false };
    // Ends that name their start's text, compiled once per text.
    mutable QMutex endCacheLock;
    mutable QHash<QString, std::shared_ptr<const QRegularExpression>> endCache;
};

// Compiles pattern the way every regex of a definition is compiled: PCRE2 with Unicode properties,
// the case and extended options set inside the pattern, and a bound on the backtracking of one
// match so that a catastrophic pattern fails instead of hanging; 
QRegularExpression compileRegex(const QString& pattern, bool caseSensitive, bool extended);

// The pattern compileRegex(pattern, …) was given, with its options, without the bound in front.
QString optionedPattern(const QRegularExpression& compiled);

// The patterns as alternatives of one regex, each in a group of its own; the group numbers go to
// groups. An invalid regex where the patterns cannot be joined.
QRegularExpression unionOf(const QStringList& patterns, std::vector<int>& groups);

// pattern with the second and later groups of one name renamed name_2, name_3 …: Qt's regexes
// refuse repeated names, which a definition allows where it says dupnames.
QString withDistinctNames(const QString& pattern);

// The captured text of group name, or of the first renamed twin of it that took part.
QString capturedByName(const class QRegularExpressionMatch& match, const QString& name);
qsizetype capturedStartByName(const class QRegularExpressionMatch& match, const QString& name);
qsizetype capturedEndByName(const class QRegularExpressionMatch& match, const QString& name);

// pattern wrapped in a group that carries its own options, so that it keeps them inside another.
QString withOptions(const QString& pattern, bool caseSensitive, bool extended);

} // namespace highlight
