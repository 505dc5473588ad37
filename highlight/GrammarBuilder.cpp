// SPDX-License-Identifier: GPL-3.0-or-later
#include "highlight/GrammarBuilder.h"

namespace highlight {

namespace {

// Bounds on what a definition may ask of the compiler; real languages stay far below them.
constexpr int maxContexts = 20000;
// Counts nested \%{…} references in expand, whose outermost call has depth 0.
constexpr int maxDefineDepth = 32;
// Counts nested flatten calls. Contexts that are compiled stop their own recursion through
// compiled_, so this catches loops of includes that compile nothing.
constexpr int maxIncludeDepth = 64;
// Needed beside the depth bound: definitions that each name the next one twice double the text at
// every level, long before the depth runs out.
constexpr int maxPatternLength = 1 << 20;

// c:comment gives c. An id without a colon comes back whole, since left() with -1 returns the
// entire string.
QString languageOf(const QString& id)
{
    return id.left(id.indexOf(QLatin1Char(':')));
}

// The fallback holds just for an absent flag. A present one with any text but true or 1 is false,
// even where the fallback is true.
bool flag(const RawContext& raw, const char* name, bool fallback)
{
    const auto found = raw.flags.constFind(QLatin1String(name));
    if (found == raw.flags.constEnd())
        return fallback;
    return *found == QLatin1String("true") || *found == QLatin1String("1");
}

} // namespace

// Works in three passes: read the reachable files for their replacements, compile the main context
// and recursively what it includes, then join the children's matches. The helpers report trouble
// by throwing Failure, which is turned into null and a message here. compiled_ and styles_ hold
// indices into this grammar_ and are not cleared, so a builder serves one build.
std::unique_ptr<Grammar> GrammarBuilder::build(const QString& id, QString* error)
{
    grammar_ = std::make_unique<Grammar>();
    try {
        // Outside the inner try, so a missing definition of the requested language fails the whole
        // build.
        const LanguageFile& root = file(id);
        // Every file the language can reach is read first, so that each one's replacements hold
        // before any reference is resolved.
        QStringList pending { id };
        // Languages may mention each other in a circle; each id is queued once.
        QSet<QString> seen { id };
        while (!pending.isEmpty()) {
            const QString next = pending.takeFirst();
            const LanguageFile* language = nullptr;
            try {
                language = &file(next);
            } catch (const Failure&) {
                continue; // only an error once a reference needs it
            }
            // insert overwrites, so where two files replace the same id, the file read later wins.
            for (const auto& [from, to] : language->replacements)
                replacements_.insert(from, to);
            for (const QString& mentioned : language->mentionedLanguages) {
                if (!seen.contains(mentioned)) {
                    seen.insert(mentioned);
                    pending.append(mentioned);
                }
            }
        }
        grammar_->id = root.id;
        grammar_->name = root.name;
        // The main context of a language carries the language's name twice: c starts at c:c.
        grammar_->root = compileContext(id + QLatin1Char(':') + id, false);
        // Has to wait until compilation is over, because contexts that include one another are
        // still empty slots while it runs.
        joinChildren();
    } catch (const Failure& failure) {
        if (error)
            *error = failure.message;
        return nullptr;
    }
    // A member is not moved from implicitly on return, and a unique_ptr cannot be copied.
    return std::move(grammar_);
}

void GrammarBuilder::joinChildren()
{
    for (Context& context : grammar_->contexts) {
        QStringList patterns;
        for (const Child& child : context.children) {
            const Context& own = grammar_->contexts[std::size_t(child.context)];
            context.hasFirstLineOnlyChild = context.hasFirstLineOnlyChild || own.firstLineOnly;
            // (?!) can never match. It stands in for a child without a match of its own, so that
            // unionGroups[i] still belongs to children[i].
            patterns.append(own.hasMatch ? optionedPattern(own.match) : QStringLiteral("(?!)"));
        }
        // With a single child there is nothing to join. hasFirstLineOnlyChild is already set by
        // then.
        if (patterns.size() < 2)
            continue;
        QRegularExpression joined = unionOf(patterns, context.unionGroups);
        // Joining can fail even for patterns that are valid alone, for instance when two children
        // use the same group name. childUnion then stays null.
        if (joined.isValid())
            context.childUnion = std::make_shared<const QRegularExpression>(std::move(joined));
    }
}

// Asks the loader once per language found and keeps its pointer without owning it, so the
// definitions must outlive the build. Failed lookups are not remembered.
const LanguageFile& GrammarBuilder::file(const QString& language)
{
    if (const LanguageFile* known = files_.value(language))
        return *known;
    QString error;
    const LanguageFile* found = loader_(language, &error);
    if (!found)
        throw Failure { error.isEmpty() ? QStringLiteral("no definition of the language %1").arg(language) : error };
    files_.insert(language, found);
    return *found;
}

const RawContext& GrammarBuilder::rawContext(const QString& id)
{
    const LanguageFile& language = file(languageOf(id));
    const auto found = language.contexts.constFind(id);
    if (found == language.contexts.constEnd())
        throw Failure { QStringLiteral("a reference names the context %1, which no definition has").arg(id) };
    return *found;
}

// Follows replacements of replacements: with a to b and b to c, a gives c. Fifteen steps in a row
// resolve; a sixteenth counts as a loop.
QString GrammarBuilder::replaced(const QString& id) const
{
    QString current = id;
    for (int step = 0; step < 16; ++step) {
        const auto found = replacements_.constFind(current);
        if (found == replacements_.constEnd())
            return current;
        current = *found;
    }
    throw Failure { QStringLiteral("the replacements of %1 go round in a loop").arg(id) };
}

// Returns the index of the context in grammar_->contexts, compiling it on first request. Calls
// itself through flatten for the included contexts.
int GrammarBuilder::compileContext(const QString& requested, bool original)
{
    const QString id = original ? requested : replaced(requested);
    // A reference to the original bypasses the replacements, so it needs a key of its own;
    // otherwise it could share an entry with the replaced form.
    const QString key = original ? QLatin1String("original ") + id : id;
    if (const auto known = compiled_.constFind(key); known != compiled_.constEnd())
        return *known;
    if (int(grammar_->contexts.size()) >= maxContexts)
        throw Failure { QStringLiteral("the language has too many contexts") };
    const RawContext& raw = rawContext(id);
    const LanguageFile& language = file(raw.language);

    const int index = int(grammar_->contexts.size());
    // Registered before the includes are followed, so a context that includes itself, directly or
    // through others, finds this index instead of recursing for ever.
    compiled_.insert(key, index);
    grammar_->contexts.emplace_back();

    // Built in a local because nested compileContext calls append to contexts and may reallocate
    // it, which would leave a reference into the vector dangling.
    Context context;
    context.id = id;
    context.caseSensitive = raw.caseSensitive.value_or(language.caseSensitive);
    context.extended = language.extended;
    context.style = raw.styleRef.isEmpty() ? -1 : styleIndex(raw.styleRef);
    context.styleInside = flag(raw, "style-inside", false);
    context.extendParent = flag(raw, "extend-parent", true);
    context.endParent = flag(raw, "end-parent", false);
    context.endAtLineEnd = flag(raw, "end-at-line-end", false);
    context.onceOnly = flag(raw, "once-only", false);
    context.firstLineOnly = flag(raw, "first-line-only", false);
    context.addClasses = classBits(raw.classes);
    context.removeClasses = classBits(raw.classesDisabled);

    // Options set on the regex itself win over those of the context and the language.
    const auto compilePart = [&](const RawRegex& part, const QString& expanded, const QString& where) {
        return regex(part.duplicateNames ? withDistinctNames(expanded) : expanded, part.caseSensitive.value_or(context.caseSensitive), part.extended.value_or(language.extended),
            id + QLatin1Char(' ') + where);
    };
    // The first one present decides: match, then keywords, then start.
    if (raw.match.present) {
        context.match = compilePart(raw.match, expand(raw.match.text, language, 0), QStringLiteral("match"));
        context.hasMatch = true;
    } else if (!raw.keywords.isEmpty()) {
        // Without a prefix or suffix, the keywords if and else give \%[(?:if|else)\%], which
        // expand turns into whole-word matching. Keywords are joined unescaped, so they act as
        // regexes.
        QString body = raw.prefix.present ? raw.prefix.text : QStringLiteral("\\%[");
        body += QLatin1String("(?:") + raw.keywords.join(QLatin1Char('|')) + QLatin1Char(')');
        body += raw.suffix.present ? raw.suffix.text : QStringLiteral("\\%]");
        // Extended is off whatever the language says, so spaces and # in a keyword count as text.
        context.match = regex(expand(body, language, 0), context.caseSensitive, false, id + QLatin1String(" keywords"));
        context.hasMatch = true;
    } else if (raw.start.present) {
        context.container = true;
        context.match = compilePart(raw.start, expand(raw.start.text, language, 0), QStringLiteral("start"));
        context.hasMatch = true;
    } else {
        // Nothing opens this context by a match, so hasMatch stays false; a main context may look
        // like this.
        context.container = true;
    }
    if (raw.end.present) {
        context.container = true;
        context.hasEnd = true;
        context.endPattern = expand(raw.end.text, language, 0);
        if (raw.end.duplicateNames)
            context.endPattern = withDistinctNames(context.endPattern);
        // From here on the two options describe the end, to be used when it is compiled later. The
        // match or start has to be compiled before this, as compilePart reads
        // context.caseSensitive.
        context.caseSensitive = raw.end.caseSensitive.value_or(context.caseSensitive);
        context.extended = raw.end.extended.value_or(language.extended);
        context.endRefersToStart = context.endPattern.contains(QLatin1String("@start}"));
        // An end that names the start's text still contains \%{…@start}, so it cannot be compiled
        // until that text is known.
        if (!context.endRefersToStart)
            context.end = regex(context.endPattern, context.caseSensitive, context.extended, id + QLatin1String(" end"));
    }

    for (const RawSubPattern& rawSub : raw.subPatterns) {
        SubPattern sub;
        bool number = false;
        sub.group = rawSub.group.toInt(&number);
        if (!number) {
            // toInt gives 0 on failure, which would mean the whole match.
            sub.group = -1;
            sub.name = rawSub.group;
        }
        if (rawSub.where == QLatin1String("end"))
            sub.atEnd = true;
        else if (!rawSub.where.isEmpty() && rawSub.where != QLatin1String("start") && rawSub.where != QLatin1String("match"))
            throw Failure { QStringLiteral("%1 has a sub-pattern at \"%2\"").arg(id, rawSub.where) };
        sub.style = rawSub.styleRef.isEmpty() ? -1 : styleIndex(rawSub.styleRef);
        sub.addClasses = classBits(rawSub.classes);
        sub.removeClasses = classBits(rawSub.classesDisabled);
        context.subPatterns.push_back(std::move(sub));
    }

    std::vector<Child> children;
    flatten(raw.includes, false, children, 0);
    context.children = std::move(children);
    // Fills the slot reserved above, now that no nested call can move it.
    grammar_->contexts[std::size_t(index)] = std::move(context);
    return index;
}

// Appends to out in the order of the includes, which becomes the order in which children are
// preferred. ignoreStyle is passed down, so one include that sets it covers everything flattened
// beneath it.
void GrammarBuilder::flatten(const std::vector<RawInclude>& includes, bool ignoreStyle, std::vector<Child>& out, int depth)
{
    if (depth > maxIncludeDepth)
        throw Failure { QStringLiteral("contexts that only include others include one another in a loop") };
    for (const RawInclude& include : includes) {
        const QString target = include.original ? include.ref : replaced(include.ref);
        const RawContext& raw = rawContext(target);
        // An end alone is enough to make a context stand for itself.
        const bool transparent = !raw.match.present && !raw.start.present && raw.keywords.isEmpty() && !raw.end.present;
        if (include.all || transparent) {
            // A context of includes alone, or all of a context's children: they join the parent's own.
            flatten(raw.includes, ignoreStyle || include.ignoreStyle, out, depth + 1);
            continue;
        }
        Child child;
        child.context = compileContext(target, include.original);
        child.ignoreStyle = ignoreStyle || include.ignoreStyle;
        if (!include.styleRef.isEmpty())
            child.style = styleIndex(include.styleRef);
        out.push_back(child);
    }
}

// Copies text while replacing \%[ and \%] with word boundaries and \%{name} with the definition of
// that name, expanded in turn.
QString GrammarBuilder::expand(const QString& text, const LanguageFile& language, int depth)
{
    if (depth > maxDefineDepth)
        throw Failure { QStringLiteral("the regexes of %1 refer to one another in a loop").arg(language.id) };
    const QString word = language.keywordCharClass.isEmpty() ? QStringLiteral("\\w") : language.keywordCharClass;
    QString out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        // A lone backslash at the end of the text is copied as it is.
        if (c != QLatin1Char('\\') || at + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(at + 1);
        if (next != QLatin1Char('%')) {
            // Copied as a pair, so that in \\%[ the second backslash is not taken for the start of
            // \%[.
            out += c;
            out += next;
            ++at;
            continue;
        }
        const QChar kind = at + 2 < text.size() ? text.at(at + 2) : QChar();
        if (kind == QLatin1Char('[')) {
            // A word starts where no word character precedes and one follows. \b would not do, as
            // the language may define its own set of word characters.
            out += QLatin1String("(?<!") + word + QLatin1String(")(?=") + word + QLatin1Char(')');
            at += 2;
        } else if (kind == QLatin1Char(']')) {
            out += QLatin1String("(?<=") + word + QLatin1String(")(?!") + word + QLatin1Char(')');
            at += 2;
        } else if (kind == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), at + 3);
            if (close < 0)
                throw Failure { QStringLiteral("an unclosed \\%{ in a regex of %1").arg(language.id) };
            // In \%{num} at position 0 the brace closes at 6, so the name is the 3 characters from
            // 3.
            const QString name = text.mid(at + 3, close - at - 3);
            if (name.contains(QLatin1Char('@'))) {
                out += text.mid(at, close - at + 1); // filled in from the start's match when the context opens
            } else {
                // A name without a colon belongs to the language whose text is being expanded.
                const QString full = name.contains(QLatin1Char(':')) ? name : language.id + QLatin1Char(':') + name;
                const LanguageFile& owner = file(languageOf(full));
                const auto found = owner.defines.constFind(full);
                if (found == owner.defines.constEnd())
                    throw Failure { QStringLiteral("a regex of %1 names %2, which is not defined").arg(language.id, full) };
                // The definition is expanded as part of its owner, so its short names and word
                // characters are the owner's, and the wrapping group keeps its options whatever
                // regex it lands in.
                out += withOptions(expand(found->text, owner, depth + 1), found->caseSensitive.value_or(owner.caseSensitive),
                    found->extended.value_or(owner.extended));
            }
            at = close;
        } else {
            out += c;
            out += next;
            ++at;
        }
        if (out.size() > maxPatternLength)
            throw Failure { QStringLiteral("a regex of %1 grows too long").arg(language.id) };
    }
    return out;
}

QRegularExpression GrammarBuilder::regex(const QString& pattern, bool caseSensitive, bool extended, const QString& where)
{
    QRegularExpression compiled = compileRegex(pattern, caseSensitive, extended);
    if (!compiled.isValid())
        throw Failure { QStringLiteral("the regex of %1 does not compile: %2").arg(where, compiled.errorString()) };
    return compiled;
}

// Stores the style as a chain of names, each followed by the one it maps to, and returns the
// chain's index. A chain ends at a style that maps to nothing, at a repeated name or at 16 names.
int GrammarBuilder::styleIndex(const QString& id)
{
    if (const auto known = styles_.constFind(id); known != styles_.constEnd())
        return *known;
    QStringList chain;
    QString current = id;
    while (!current.isEmpty() && chain.size() < 16 && !chain.contains(current)) {
        // Added before its file is looked up, so the name stays in the chain even when that lookup
        // fails.
        chain.append(current);
        const LanguageFile* owner = nullptr;
        try {
            owner = &file(languageOf(current));
        } catch (const Failure&) {
            break; // a style of a language not installed: the scheme may still know the name
        }
        current = owner->styleMapTo.value(current);
    }
    const int index = int(grammar_->styles.size());
    grammar_->styles.push_back(chain);
    styles_.insert(id, index);
    return index;
}

// Each class name gets the bit of its position in grammar_->classes, in order of first use: if the
// first two are comment and string, both together give 3.
unsigned GrammarBuilder::classBits(const QStringList& names)
{
    unsigned bits = 0;
    for (const QString& name : names) {
        qsizetype index = grammar_->classes.indexOf(name);
        if (index < 0) {
            // Keeps index at 31 or below, since shifting a 32-bit value by 32 is undefined.
            if (grammar_->classes.size() >= 32)
                continue; // more kinds of class than any language uses; the rest go unmarked
            grammar_->classes.append(name);
            index = grammar_->classes.size() - 1;
        }
        bits |= 1u << index;
    }
    return bits;
}

} // namespace highlight
