// SPDX-License-Identifier: GPL-3.0-or-later
#include "highlight/Highlight.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace highlight {

namespace {

// An absent attribute gives nullopt, which keeps "not set" apart from "set to false". Anything
// present other than false, none or 0 counts as true: underline="none" gives false, while
// underline="single" or an empty value gives true.
std::optional<bool> flagValue(const QXmlStreamAttributes& attributes, QLatin1String name)
{
    if (!attributes.hasAttribute(name))
        return std::nullopt;
    const QStringView value = attributes.value(name).trimmed();
    return !(value == QLatin1String("false") || value == QLatin1String("none") || value == QLatin1String("0"));
}

} // namespace

// The four flags are optionals, so the test is whether each was set, not its value. A style
// holding only bold="false" is therefore not empty.
bool SchemeStyle::isEmpty() const
{
    return foreground.isEmpty() && background.isEmpty() && !bold && !italic && !underline && !strikethrough;
}

QStringList Scheme::systemFolders()
{
    // locateAll lists folders by priority, the user's own data folder first, and named() relies on
    // that order. The fixed path goes last, and only when the search did not already give it.
    QStringList folders = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("gtksourceview-5/styles"), QStandardPaths::LocateDirectory);
    const QString packaged = QStringLiteral("/usr/share/gtksourceview-5/styles");
    if (!folders.contains(packaged))
        folders.append(packaged);
    return folders;
}

std::optional<Scheme> Scheme::named(const QString& id, QString* error)
{
    // The first folder holding the file decides. If that file fails to load, its error is returned
    // and later folders are not tried, so a broken copy hides a good one further down. The id is
    // matched against the file name here, not against the id inside the file.
    for (const QString& folder : systemFolders()) {
        const QString path = QDir(folder).filePath(id + QLatin1String(".xml"));
        if (QFile::exists(path))
            return load(path, error);
    }
    if (error)
        *error = QStringLiteral("no colour scheme %1 in %2").arg(id, systemFolders().join(QLatin1String(", ")));
    return std::nullopt;
}

std::optional<Scheme> Scheme::load(const QString& path, QString* error)
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, input.errorString());
        return std::nullopt;
    }
    QXmlStreamReader xml(&input);
    Scheme scheme;
    QHash<QString, QString> colours;
    struct Pending {
        QString name;
        QXmlStreamAttributes attributes;
    };
    // Styles wait here until the whole file is read, because a style may name a colour that is
    // defined further down.
    std::vector<Pending> pending;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("style-scheme")) {
        if (error)
            *error = QStringLiteral("%1 is not a colour scheme").arg(path);
        return std::nullopt;
    }
    scheme.id_ = xml.attributes().value(QLatin1String("id")).toString();
    // readNextStartElement returns false at the parent's end tag and also on a parse error, so the
    // error is checked once after the loop. Each branch must consume its element to the end tag,
    // or the loop would descend into its children.
    while (xml.readNextStartElement()) {
        const QStringView element = xml.name();
        if (element == QLatin1String("color")) {
            colours.insert(xml.attributes().value(QLatin1String("name")).toString(),
                xml.attributes().value(QLatin1String("value")).toString().trimmed());
            xml.skipCurrentElement();
        } else if (element == QLatin1String("style")) {
            pending.push_back({ xml.attributes().value(QLatin1String("name")).toString(), xml.attributes() });
            xml.skipCurrentElement();
        } else if (element == QLatin1String("metadata")) {
            while (xml.readNextStartElement()) {
                // The name has to be taken first: readElementText moves the reader on to the end
                // tag, where the attributes are gone. That also leaves nothing to skip.
                const QString name = xml.attributes().value(QLatin1String("name")).toString();
                const QString value = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                if (name == QLatin1String("dark-variant"))
                    scheme.darkVariant_ = value;
                else if (name == QLatin1String("light-variant"))
                    scheme.lightVariant_ = value;
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError() || scheme.id_.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(
                xml.hasError() ? xml.errorString() : QStringLiteral("the scheme has no id"));
        return std::nullopt;
    }
    const auto colour = [&](QStringView value) {
        const QString name = value.trimmed().toString();
        // A palette entry may itself name another; a few steps are all a scheme needs.
        QString resolved = name;
        // With text defined as grey and grey as #808080, "text" resolves in two steps. A value
        // that is no palette key comes back unchanged, and the limit of eight also ends a palette
        // whose names refer to each other in a circle.
        for (int step = 0; step < 8 && colours.contains(resolved); ++step)
            resolved = colours.value(resolved);
        return resolved;
    };
    for (const Pending& entry : pending) {
        SchemeStyle style;
        style.foreground = colour(entry.attributes.value(QLatin1String("foreground")));
        style.background = colour(entry.attributes.value(QLatin1String("background")));
        style.bold = flagValue(entry.attributes, QLatin1String("bold"));
        style.italic = flagValue(entry.attributes, QLatin1String("italic"));
        style.underline = flagValue(entry.attributes, QLatin1String("underline"));
        style.strikethrough = flagValue(entry.attributes, QLatin1String("strikethrough"));
        // When a name occurs twice, the later style replaces the earlier one.
        scheme.styles_.insert(entry.name, style);
    }
    // use-style borrows another style's look whole, after every style is known.
    for (int round = 0; round < 8; ++round) {
        bool changed = false;
        // Copies follow file order, so a chain may need several rounds. If A uses B, B uses C and
        // they stand in that order, round one gives A the old B and B the look of C, round two
        // gives A the look of C, and round three changes nothing and stops. The round limit ends
        // circular references that would keep swapping looks.
        for (const Pending& entry : pending) {
            const QString used = entry.attributes.value(QLatin1String("use-style")).toString();
            // A style whose use-style names nothing known keeps its own attributes.
            if (used.isEmpty() || !scheme.styles_.contains(used))
                continue;
            const SchemeStyle borrowed = scheme.styles_.value(used);
            // Every pending name was inserted above, so this lookup finds an entry and never adds
            // one.
            SchemeStyle& own = scheme.styles_[entry.name];
            if (!(own.foreground == borrowed.foreground && own.background == borrowed.background && own.bold == borrowed.bold
                    && own.italic == borrowed.italic && own.underline == borrowed.underline
                    && own.strikethrough == borrowed.strikethrough)) {
                own = borrowed;
                changed = true;
            }
        }
        if (!changed)
            break;
    }
    return scheme;
}

SchemeStyle Scheme::style(const QStringList& chain) const
{
    // The first name the scheme defines wins outright, even if its style is empty; styles along
    // the chain are not merged. With no match the caller gets a default style.
    for (const QString& name : chain) {
        const auto found = styles_.constFind(name);
        if (found != styles_.constEnd())
            return *found;
    }
    return {};
}

// Unlike style(), this lets the caller tell a missing style from one that is defined but empty.
std::optional<SchemeStyle> Scheme::find(const QString& name) const
{
    const auto found = styles_.constFind(name);
    if (found == styles_.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace highlight
