// SPDX-License-Identifier: GPL-3.0-or-later
#include "highlight/LanguageFile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace highlight {

namespace {

// Definitions nest includes inside contexts inside includes; a file that goes deeper than this is
// hostile or broken, never a real language.
constexpr int maxNesting = 200;

// Keeps an absent attribute apart from one that says false, so the caller can apply its own
// default. After trimming, only "true" and "1" count as true; any other text, "TRUE" included, is
// false.
std::optional<bool> boolAttribute(const QXmlStreamAttributes& attributes, QLatin1String name)
{
    if (!attributes.hasAttribute(name))
        return std::nullopt;
    const QStringView value = attributes.value(name).trimmed();
    return value == QLatin1String("true") || value == QLatin1String("1");
}

// Walks the XML once, front to back, and fills file_. readLanguage() leads, and each method for an
// element is entered on its start tag and leaves the reader on its end tag, which the loops around
// it depend on. Errors are raised in the XML reader itself: readNextStartElement() then returns
// false everywhere, and the nested loops unwind without passing a result up.
class Reader {
public:
    Reader(QXmlStreamReader& xml, LanguageFile& file) : xml_(xml), file_(file) { }

    // Makes an id complete: in language "c", "comment" becomes "c:comment", while "def:comment"
    // stays as it is and "def" is noted as mentioned. file_.id must be set before the first call.
    QString qualify(const QString& id)
    {
        const qsizetype colon = id.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return file_.id + QLatin1Char(':') + id;
        file_.mentionedLanguages.insert(id.left(colon));
        return id;
    }

    void fail(const QString& message)
    {
        // The first error is the one reported; a later one is mostly its consequence.
        if (!xml_.hasError())
            xml_.raiseError(message);
    }

    // The attributes are read before the text, because readElementText() moves the reader on to
    // the end tag, where they are gone.
    RawRegex readRegex()
    {
        RawRegex regex;
        // Tells an element with empty text from one that is not there.
        regex.present = true;
        // Stays unset when the attribute is missing, unlike dupnames, which falls back to false at
        // once.
        regex.caseSensitive = boolAttribute(xml_.attributes(), QLatin1String("case-sensitive"));
        regex.extended = boolAttribute(xml_.attributes(), QLatin1String("extended"));
        regex.duplicateNames = boolAttribute(xml_.attributes(), QLatin1String("dupnames")).value_or(false);
        regex.text = xml_.readElementText(QXmlStreamReader::SkipChildElements);
        noteRegexReferences(regex.text);
        return regex;
    }

    // Languages named by \%{lang:id} are loaded with this one.
    void noteRegexReferences(const QString& text)
    {
        qsizetype at = 0;
        while ((at = text.indexOf(QLatin1String("\\%{"), at)) >= 0) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), at);
            // Without a closing brace, no later placeholder can be complete either.
            if (close < 0)
                break;
            const QString name = text.mid(at + 3, close - at - 3);
            const qsizetype colon = name.indexOf(QLatin1Char(':'));
            // "\%{def:escape}" notes "def". "\%{escape}" names nothing foreign, and a name with
            // "@" refers to a group of the start match, not to a regex.
            if (colon > 0 && !name.contains(QLatin1Char('@')))
                file_.mentionedLanguages.insert(name.left(colon));
            at = close;
        }
    }

    // A regex defined for others to use by name, wherever in the definitions it stands.
    void readDefine()
    {
        // Taken first, since readRegex() leaves the start tag behind.
        const QString id = qualify(xml_.attributes().value(QLatin1String("id")).toString());
        file_.defines.insert(id, readRegex());
    }

    // Reads a <context> element that defines a context (not a reference); returns its full id.
    QString readContext(int nesting)
    {
        // Only context definitions inside one another count: a top-level one has nesting 0, 200 is
        // still read and 201 fails.
        if (nesting > maxNesting) {
            fail(QStringLiteral("contexts nest too deeply"));
            return {};
        }
        // A copy, because reading the child elements replaces the reader's current attributes.
        const QXmlStreamAttributes attributes = xml_.attributes();
        RawContext context;
        context.language = file_.id;
        const QString ownId = attributes.value(QLatin1String("id")).toString();
        // Contexts without an id get a number that is unique in the file, "c:#1", then "c:#2", so
        // that includes can refer to them like any other.
        context.id = ownId.isEmpty() ? QStringLiteral("%1:#%2").arg(file_.id).arg(++anonymous_) : qualify(ownId);
        if (attributes.hasAttribute(QLatin1String("style-ref")))
            context.styleRef = qualify(attributes.value(QLatin1String("style-ref")).toString());
        for (const char* flag : { "extend-parent", "end-parent", "end-at-line-end", "once-only", "first-line-only",
                 "style-inside" }) {
            const QLatin1String name(flag);
            // Stored as text and only when given, so that a missing flag can still be told from
            // one set to "false".
            if (attributes.hasAttribute(name))
                context.flags.insert(name, attributes.value(name).trimmed().toString());
        }
        context.caseSensitive = boolAttribute(attributes, QLatin1String("case-sensitive"));
        // Class names are separated by spaces; SkipEmptyParts keeps doubled spaces from making
        // empty names.
        context.classes = attributes.value(QLatin1String("class")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        context.classesDisabled
            = attributes.value(QLatin1String("class-disabled")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);

        // Of a repeated match, start, end, prefix or suffix the last one stands, whereas keywords
        // add up. Of a keyword only the text is kept.
        while (xml_.readNextStartElement()) {
            const QStringView element = xml_.name();
            if (element == QLatin1String("match"))
                context.match = readRegex();
            else if (element == QLatin1String("start"))
                context.start = readRegex();
            else if (element == QLatin1String("end"))
                context.end = readRegex();
            else if (element == QLatin1String("prefix"))
                context.prefix = readRegex();
            else if (element == QLatin1String("suffix"))
                context.suffix = readRegex();
            else if (element == QLatin1String("keyword"))
                context.keywords.append(readRegex().text);
            else if (element == QLatin1String("include"))
                readInclude(context, nesting);
            else if (element == QLatin1String("define-regex"))
                readDefine();
            else
                xml_.skipCurrentElement();
        }
        // Copied out because context is moved from below, and the id is still needed for the
        // return.
        const QString id = context.id;
        // Contexts defined inside this one are already in the map by now, so an id reused between
        // a context and its own child is caught as well. The error makes read() return nothing.
        if (file_.contexts.contains(id))
            fail(QStringLiteral("the context %1 is defined twice").arg(id));
        file_.contexts.insert(id, std::move(context));
        return id;
    }

    // A context element here is one of three things, tested in this order: a style for a group of
    // the parent's match, a reference to a context defined elsewhere, or a definition written in
    // place. One that has both sub-pattern and ref counts as the first.
    void readInclude(RawContext& parent, int nesting)
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("define-regex")) {
                readDefine();
                continue;
            }
            if (xml_.name() != QLatin1String("context")) {
                xml_.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes attributes = xml_.attributes();
            if (attributes.hasAttribute(QLatin1String("sub-pattern"))) {
                RawSubPattern sub;
                // Kept as text, since a group may be given by number or by name.
                sub.group = attributes.value(QLatin1String("sub-pattern")).trimmed().toString();
                sub.where = attributes.value(QLatin1String("where")).trimmed().toString();
                if (attributes.hasAttribute(QLatin1String("style-ref")))
                    sub.styleRef = qualify(attributes.value(QLatin1String("style-ref")).toString());
                sub.classes = attributes.value(QLatin1String("class")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                sub.classesDisabled = attributes.value(QLatin1String("class-disabled"))
                                          .toString()
                                          .split(QLatin1Char(' '), Qt::SkipEmptyParts);
                parent.subPatterns.push_back(std::move(sub));
                xml_.skipCurrentElement();
            } else if (attributes.hasAttribute(QLatin1String("ref"))) {
                RawInclude include;
                QString ref = attributes.value(QLatin1String("ref")).trimmed().toString();
                // The ":*" has to go before qualify() sees the reference: "expr:*" would otherwise
                // pass for something in a language called "expr". With it cut off, "expr:*" in "c"
                // becomes "c:expr" with all set.
                if (ref.endsWith(QLatin1String(":*"))) {
                    include.all = true;
                    ref.chop(2);
                }
                include.ref = qualify(ref);
                include.original = boolAttribute(attributes, QLatin1String("original")).value_or(false);
                include.ignoreStyle = boolAttribute(attributes, QLatin1String("ignore-style")).value_or(false);
                // Left empty when the attribute is missing; qualify() would turn an empty name
                // into "c:".
                if (attributes.hasAttribute(QLatin1String("style-ref")))
                    include.styleRef = qualify(attributes.value(QLatin1String("style-ref")).toString());
                parent.includes.push_back(std::move(include));
                xml_.skipCurrentElement();
            } else {
                RawInclude include;
                // A context defined in place goes into file_.contexts like a top-level one, and
                // the parent keeps just a reference to it. readContext() has read up to the end
                // tag, so nothing is left to skip.
                include.ref = readContext(nesting + 1);
                parent.includes.push_back(std::move(include));
            }
        }
    }

    // The top level of the definitions. The id readContext() returns is not needed here, because
    // the context is already stored under it.
    void readDefinitions()
    {
        while (xml_.readNextStartElement()) {
            const QStringView element = xml_.name();
            if (element == QLatin1String("context")) {
                readContext(0);
            } else if (element == QLatin1String("define-regex")) {
                readDefine();
            } else if (element == QLatin1String("replace")) {
                const QXmlStreamAttributes attributes = xml_.attributes();
                // Both ids are completed, so a replacement may reach into another language, which
                // is then noted as mentioned.
                file_.replacements.emplace_back(qualify(attributes.value(QLatin1String("id")).toString()),
                    qualify(attributes.value(QLatin1String("ref")).toString()));
                xml_.skipCurrentElement();
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    void readMetadata()
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("property")) {
                xml_.skipCurrentElement();
                continue;
            }
            // Read before the text, for which the reader leaves the start tag.
            const QString name = xml_.attributes().value(QLatin1String("name")).toString();
            const QString value = xml_.readElementText(QXmlStreamReader::SkipChildElements);
            // "*.c;*.h;" gives two globs; the empty part after the last semicolon is dropped.
            if (name == QLatin1String("globs"))
                file_.globs = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            else if (name == QLatin1String("mimetypes"))
                file_.mimeTypes = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
    }

    void readStyles()
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("style")) {
                const QXmlStreamAttributes attributes = xml_.attributes();
                const QString mapTo = attributes.value(QLatin1String("map-to")).toString();
                // A style without map-to is stored too, with an empty target, so that the style
                // itself is known. The empty text bypasses qualify(), which would make "c:" of it.
                file_.styleMapTo.insert(qualify(attributes.value(QLatin1String("id")).toString()),
                    mapTo.isEmpty() ? QString() : qualify(mapTo));
            }
            xml_.skipCurrentElement();
        }
    }

    // With metadataOnly it reads the language's attributes and stops after the metadata, or at the
    // first other element, so asking for globs does not cost a whole parse. Metadata is therefore
    // found in that mode only when it is the first child.
    bool readLanguage(bool metadataOnly)
    {
        if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("language")) {
            fail(QStringLiteral("not a language definition"));
            return false;
        }
        const QXmlStreamAttributes attributes = xml_.attributes();
        file_.id = attributes.value(QLatin1String("id")).toString();
        // A colon in the id would break qualify(), which takes everything before the first colon
        // as the language.
        if (file_.id.isEmpty() || file_.id.contains(QLatin1Char(':'))) {
            fail(QStringLiteral("the language has no usable id"));
            return false;
        }
        file_.name = attributes.value(QLatin1String("name")).toString();
        // Some definitions carry their name in "_name", the form marked for translation.
        if (file_.name.isEmpty())
            file_.name = attributes.value(QLatin1String("_name")).toString();
        file_.hidden = boolAttribute(attributes, QLatin1String("hidden")).value_or(false);
        const QStringView version = attributes.value(QLatin1String("version"));
        // A definition in another version can still tell its name and globs; only a full read
        // insists on 2.0.
        if (version != QLatin1String("2.0") && !metadataOnly) {
            fail(QStringLiteral("version %1 of the format is not read").arg(version));
            return false;
        }
        while (xml_.readNextStartElement()) {
            const QStringView element = xml_.name();
            if (element == QLatin1String("metadata")) {
                readMetadata();
                if (metadataOnly)
                    return true;
            } else if (metadataOnly) {
                return true;
            } else if (element == QLatin1String("styles")) {
                readStyles();
            } else if (element == QLatin1String("default-regex-options")) {
                const QXmlStreamAttributes options = xml_.attributes();
                // An element that is present but silent on an option sets the default here:
                // case-sensitive, not extended.
                file_.caseSensitive = boolAttribute(options, QLatin1String("case-sensitive")).value_or(true);
                file_.extended = boolAttribute(options, QLatin1String("extended")).value_or(false);
                xml_.skipCurrentElement();
            } else if (element == QLatin1String("keyword-char-class")) {
                file_.keywordCharClass = xml_.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            } else if (element == QLatin1String("definitions")) {
                readDefinitions();
            } else {
                xml_.skipCurrentElement();
            }
        }
        // The loop ends in the same way at the closing tag and at an error, so the reader has to
        // be asked which it was.
        return !xml_.hasError();
    }

private:
    QXmlStreamReader& xml_;
    LanguageFile& file_;
    // Counts the contexts without an id in this file; it starts anew with each Reader.
    int anonymous_ = 0;
};

} // namespace

// Returns nothing on failure, with the reason in error when the caller passed one. A file that
// does not open is reported with the system's message, a parse failure with path and line.
std::optional<LanguageFile> LanguageFile::read(const QString& path, QString* error, bool metadataOnly)
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, input.errorString());
        return std::nullopt;
    }
    QXmlStreamReader xml(&input);
    LanguageFile file;
    Reader reader(xml, file);
    const bool read = reader.readLanguage(metadataOnly);
    // With metadataOnly, the answer of readLanguage() alone decides, as it stops long before the
    // end of the document. A full read also requires that the XML reader ended without an error.
    if (!read || (xml.hasError() && !metadataOnly)) {
        if (error)
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return std::nullopt;
    }
    return file;
}

} // namespace highlight
