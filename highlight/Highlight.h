// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The highlighting engine: reads the desktop's language definitions (the context format, version 2)
// and colour schemes, and turns a line of text and the state the line before it ended in into
// styled spans and the state this line ends in. Qt Core only; nothing here knows about widgets.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

namespace highlight {

struct Grammar;
struct StateData;

// One styled stretch of a line. A line's spans come outer context first: a later span lies over the
// earlier ones it overlaps, as an inner context lies inside its parent.
struct Span {
    int start = 0;
    int length = 0;
    int style = -1; // an index for Language::styleChain, or -1 for a stretch that only has classes
    unsigned classes = 0; // bit i set: the context class Language::className(i) holds here
};

// The contexts still open where a line ends. Cheap to copy; two equal states continue alike, so
// a line whose end state did not change leaves every later line as it was.
class State {
public:
    // A state that belongs to no language (what an unanalysed line holds).
    State() = default;
    // Whether both states hold the same open contexts, with the same ends to wait for.
    bool operator==(const State& other) const;
    // Whether this state came from a language at all.
    bool isValid() const { return d_ != nullptr; }
    // How many contexts are open, the language's own outermost one included.
    int depth() const;

private:
    friend class Language;
    explicit State(std::shared_ptr<const StateData> d) : d_(std::move(d)) { }
    std::shared_ptr<const StateData> d_;
};

// A language definition compiled with everything it includes from other definitions. Analysing a
// line never throws and never runs unbounded: a definition that sends the engine past its bounds
// (context depth, work per line) switches the language off for good with one warning, and from then
// on every line comes back without spans.
class Language {
public:
    // The definition's id ("c", "python3").
    QString id() const;
    // The definition's name as its file gives it ("C", "Python 3").
    QString name() const;
    // The state before the first line.
    State initialState() const;
    // Appends the spans of line (its text without the line break) to spans, starting from
    // start (initialState() for the first line), and returns the state the line ends in.
    State highlightLine(QStringView line, const State& start, std::vector<Span>& spans) const;
    // Whether the language switched itself off (after its one warning).
    bool isSwitchedOff() const;
    // The style names a span's style stands for, the most particular first ("c:comment",
    // "def:comment"): a scheme colours the span with the first it knows.
    const QStringList& styleChain(int style) const;
    // How many styles the spans of this language can name.
    int styleCount() const;
    // The name of class bit index ("comment", "string", "no-spell-check").
    QString className(int index) const;
    // The bit of the class called name, or -1 when no context of the language has it.
    int classIndex(const QString& name) const;

    ~Language();
    explicit Language(std::unique_ptr<Grammar> grammar);

private:
    std::unique_ptr<Grammar> g_;
};

// The style of the span at position among spans (the last one over it that has a style), or -1.
int styleAt(const std::vector<Span>& spans, int position);

// The language definitions found in a list of folders (the first folder holding a definition wins),
// read when first asked for and compiled once per language.
class Definitions {
public:
    // Definitions from folders; with none given, the desktop's own (systemFolders()).
    explicit Definitions(QStringList folders = {});
    ~Definitions();
    Definitions(const Definitions&) = delete;
    Definitions& operator=(const Definitions&) = delete;

    // The folders the desktop keeps its language definitions in, the user's own first.
    static QStringList systemFolders();

    // The compiled language id, or null when it is missing or cannot be used; the reason is
    // warned once per language and kept in lastError().
    std::shared_ptr<const Language> language(const QString& id);

    // The id of the language a file is written in, from its name (the definitions' globs) or else
    // from its first line ("#!/usr/bin/env python3", "#!/bin/sh", "<?php", "<?xml"); empty when
    // neither tells.
    QString languageForFile(const QString& fileName, QStringView firstLine = {});

    // Why the last language that could not be used was refused.
    QString lastError() const;

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

// How a scheme shows one style; colours are "#rrggbb" (or a colour name the scheme leaves to
// the toolkit, "black"), empty where the style leaves it to what lies beneath.
struct SchemeStyle {
    QString foreground;
    QString background;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikethrough;

    // Whether the style sets nothing at all.
    bool isEmpty() const;
};

// A colour scheme (a style-scheme file): named colours and how each style looks.
class Scheme {
public:
    // The scheme in file path, or nothing with the reason in error.
    static std::optional<Scheme> load(const QString& path, QString* error = nullptr);
    // The scheme called id ("Adwaita", "classic-dark") in the desktop's scheme folders.
    static std::optional<Scheme> named(const QString& id, QString* error = nullptr);
    // The folders the desktop keeps its colour schemes in, the user's own first.
    static QStringList systemFolders();

    // The scheme's id.
    QString id() const { return id_; }
    // The scheme its file names as its dark twin (or light twin), empty when none.
    QString darkVariant() const { return darkVariant_; }
    QString lightVariant() const { return lightVariant_; }
    // The look of the first name of chain the scheme defines (following its use-style links), or
    // an empty style when it defines none.
    SchemeStyle style(const QStringList& chain) const;
    // The look of one name exactly as the scheme has it ("text", "def:comment"), or nothing.
    std::optional<SchemeStyle> find(const QString& name) const;
    // Every style name the scheme defines.
    QStringList styleNames() const { return styles_.keys(); }

private:
    QString id_;
    QString darkVariant_;
    QString lightVariant_;
    QHash<QString, SchemeStyle> styles_;
};

} // namespace highlight
