// SPDX-License-Identifier: GPL-3.0-or-later
#include "highlight/Highlight.h"
#include "highlight/Grammar.h"
#include "highlight/StateData.h"

#include <QLoggingCategory>
#include <QMutexLocker>
#include <QRegularExpressionMatch>

#include <algorithm>

namespace highlight {

// Runs one line of text through the contexts open at its start and yields styled spans plus the
// contexts open at its end. highlightLine copies the start state's data, lets LineAnalysis change
// that copy while it repeatedly takes the leftmost regex match, and hands over spans and state
// only when the run stayed within its bounds. Spans are recorded as contexts close, so they are
// sorted by depth before they go out, an order styleAt relies on. The grammar is shared by the
// analyses of a language; what changes in it here is the switched-off flag, which is atomic, and
// the cache of compiled ends, used under its lock.
Q_LOGGING_CATEGORY(lcHighlight, "orvel.highlight")

namespace {

// Bounds that keep a hostile definition from running away with a line: how many contexts may be
// open at once, and how many regex searches one line may cost (a bound on each search's
// backtracking is compiled into every pattern).
constexpr std::size_t maxDepth = 96;
// A line of 100 characters may cost 512 + 24 * 100 = 2912 searches; an empty line still gets 512.
constexpr qsizetype searchesPerCharacter = 24;
constexpr qsizetype searchesPerLine = 512;
// Counted in patterns. When the cache holds this many, dynamicEnd empties it whole before adding
// the next.
constexpr int endCacheSize = 4096;

// One regex that could bring the next event, with the result of its last search, so that run()
// need not search again after each step.
struct Candidate {
    enum Kind { End, Child, Union } kind = Child;
    int level = 0; // the frame whose end this is
    int child = 0; // the index among the top context's children
    const QRegularExpression* regex = nullptr;
    // -1 until the first search; afterwards the offset that match or none holds good from.
    qsizetype searchedFrom = -1;
    // Lets a child that matched empty at this place be tried again only further on.
    qsizetype minimumStart = 0;
    bool none = false;
    QRegularExpressionMatch match;
};

// The depth is only a sort key: a frame's own span has the frame's level, and what lies directly
// on it has one more.
struct LayeredSpan {
    std::size_t depth;
    Span span;
};

// Serves one line: construct, call run() once, and call takeSpans() only if that returned true.
// After a false the state is left half changed and has to be thrown away.
class LineAnalysis {
public:
    // Contexts carried over from the line before get 0 as their start, since their stretch covers
    // this line from its first column.
    LineAnalysis(const Grammar& grammar, QStringView line, StateData& state)
        : g_(grammar), line_(line), state_(state), starts_(state.frames.size(), 0),
          budget_(searchesPerLine + searchesPerCharacter * line.size())
    {
    }

    // Runs the line; false when it broke one of the bounds.
    bool run()
    {
        qsizetype pos = 0;
        bool rebuild = true;
        while (true) {
            // The bars in zeroPushes_ hold for one position. Once pos has moved they are lifted,
            // and the candidates are rebuilt because some of them were made with a bar.
            if (pos != zeroAt_) {
                zeroAt_ = pos;
                if (!zeroPushes_.empty()) {
                    zeroPushes_.clear();
                    rebuild = true;
                }
            }
            if (rebuild) {
                buildCandidates();
                rebuild = false;
            }
            Candidate* best = nullptr;
            for (Candidate& candidate : candidates_) {
                const qsizetype from = std::max(pos, candidate.minimumStart);
                // from may equal the line's length, so that an empty match at the very end, such
                // as "$", is still found.
                if (from > line_.size())
                    continue;
                // A match found at 10 by a search from 3 still serves at position 7 but not at 11.
                // A search from 3 that found nothing also answers for every later position.
                const bool cached = candidate.searchedFrom >= 0 && candidate.searchedFrom <= from
                    && (candidate.none || candidate.match.capturedStart() >= from);
                if (!cached) {
                    if (--budget_ < 0)
                        return false;
                    candidate.match = candidate.regex->match(line_, from);
                    candidate.none = !candidate.match.hasMatch();
                    candidate.searchedFrom = from;
                }
                if (candidate.none)
                    continue;
                // The strict comparison leaves a tie with the earlier candidate, so the order made
                // in buildCandidates() is the order of precedence.
                if (!best || candidate.match.capturedStart() < best->match.capturedStart())
                    best = &candidate;
            }
            if (!best)
                break;
            Candidate chosen;
            if (best->kind == Candidate::Union) {
                // The joined search says where and which child; the child's own regex, anchored
                // there, gives its groups their own numbers.
                const Context& top = topContext();
                // Group unionGroups[i] belongs to children[i]; the first group that took part
                // names the child. The last child is taken without a test when none before it did.
                std::size_t which = 0;
                while (which + 1 < top.unionGroups.size() && best->match.capturedStart(top.unionGroups[which]) < 0)
                    ++which;
                if (--budget_ < 0)
                    return false;
                const Context& child = g_.contexts[std::size_t(top.children[which].context)];
                chosen.child = int(which);
                chosen.match = child.match.match(line_, best->match.capturedStart(), QRegularExpression::NormalMatch,
                    QRegularExpression::AnchorAtOffsetMatchOption);
                // The child did not match on its own where the union said it would. The union is
                // dropped for the rest of the line and the same position is tried again child by
                // child, so this cannot repeat.
                if (!chosen.match.hasMatch()) {
                    unionRefused_ = true;
                    rebuild = true;
                    continue;
                }
                best = &chosen;
            }
            const qsizetype start = best->match.capturedStart();
            const qsizetype end = best->match.capturedEnd();
            if (best->kind == Candidate::End) {
                const int level = best->level;
                const QRegularExpressionMatch match = best->match;
                // Contexts opened inside the ending one close where the end match begins. With
                // four frames open and level 1 ending, levels 3 and 2 are popped here and finish()
                // closes level 1.
                while (int(state_.frames.size()) - 1 > level)
                    pop(start);
                finish(match);
                pos = end;
                rebuild = true;
                continue;
            }
            const Child& child = topContext().children[std::size_t(best->child)];
            const Context& context = g_.contexts[std::size_t(child.context)];
            // A context that is no container is a single match: it gets its spans at once and
            // opens no frame.
            if (!context.container) {
                qsizetype stop = end;
                const Context& top = topContext();
                if (!context.extendParent && top.hasEnd && end > start) {
                    if (--budget_ < 0)
                        return false;
                    const QRegularExpressionMatch parentEnd = endOf(state_.frames.size() - 1).match(line_, start);
                    // The parent's end cuts the match short: a match over 4 to 12 with the
                    // parent's end at 9 is styled from 4 to 9, and the search goes on at 9. An end
                    // at 4 leaves nothing, and the child is passed over below.
                    if (parentEnd.hasMatch() && parentEnd.capturedStart() < end)
                        stop = parentEnd.capturedStart();
                }
                const Frame& frame = state_.frames.back();
                const int style = styleOf(child, context, frame);
                const unsigned classes = (frame.classes | context.addClasses) & ~context.removeClasses;
                addSpan(state_.frames.size(), start, stop, style, classes, context.removeClasses != 0);
                // One deeper than the match's own span, so that the groups lie over it after
                // sorting.
                subPatterns(context, best->match, false, state_.frames.size() + 1, style < 0 && frame.noStyle, classes, stop);
                if (context.onceOnly)
                    state_.frames.back().onceUsed.push_back(best->child);
                // The outermost frame has no parent to end, and it must stay: topContext() needs
                // at least one frame.
                if (context.endParent && state_.frames.size() > 1) {
                    popEndingParents(stop);
                    rebuild = true;
                } else if (stop == start) {
                    // An empty match that changed nothing: this child is passed over here.
                    zeroPushes_.emplace_back(state_.frames.size(), best->child);
                    rebuild = true;
                }
                // Takes the used child out of the candidates; a non-empty onceUsed also keeps the
                // union from being used for this frame.
                if (context.onceOnly)
                    rebuild = true;
                pos = stop;
                continue;
            }
            if (start == end) {
                // An empty start opens its context once per place; opened again there, it would
                // close and open for ever.
                zeroPushes_.emplace_back(state_.frames.size(), best->child);
            }
            const QRegularExpressionMatch startMatch = best->match;
            // This reference points into state_.frames, and the push_back below may move the
            // frames, so everything needed from the parent is read before it.
            Frame& parent = state_.frames.back();
            if (context.onceOnly)
                parent.onceUsed.push_back(best->child);
            Frame frame;
            frame.context = child.context;
            frame.noStyle = parent.noStyle || child.ignoreStyle;
            // A child style of -2 means the reference sets none of its own and the context's style
            // holds.
            frame.style = frame.noStyle ? -1 : (child.style != -2 ? child.style : context.style);
            frame.classes = (parent.classes | context.addClasses) & ~context.removeClasses;
            // Must happen now: the text captured by the start is at hand only here, while the end
            // may come lines later.
            if (context.endRefersToStart)
                dynamicEnd(context, startMatch, frame);
            state_.frames.push_back(std::move(frame));
            // For a start match over 5 to 7 the context's span begins at 7 with styleInside and at
            // 5 without.
            starts_.push_back(context.styleInside ? end : start);
            const Frame& opened = state_.frames.back();
            subPatterns(context, startMatch, false, state_.frames.size(), opened.noStyle, opened.classes, end);
            pos = end;
            rebuild = true;
        }
        endLine();
        return true;
    }

    // Inner contexts close first and so are recorded first; sorting by depth puts the outer ones
    // in front. The sort is stable, so spans of equal depth keep the order they were recorded in.
    void takeSpans(std::vector<Span>& out)
    {
        std::stable_sort(layered_.begin(), layered_.end(),
            [](const LayeredSpan& a, const LayeredSpan& b) { return a.depth < b.depth; });
        for (const LayeredSpan& layered : layered_)
            out.push_back(layered.span);
    }

private:
    const Context& contextOf(std::size_t level) const
    {
        return g_.contexts[std::size_t(state_.frames[level].context)];
    }
    const Context& topContext() const { return contextOf(state_.frames.size() - 1); }

    // An end built from the start's text belongs to the frame; otherwise the one compiled with the
    // context serves.
    const QRegularExpression& endOf(std::size_t level) const
    {
        const Frame& frame = state_.frames[level];
        return frame.end ? *frame.end : contextOf(level).end;
    }

    static int styleOf(const Child& child, const Context& context, const Frame& parent)
    {
        if (parent.noStyle || child.ignoreStyle)
            return -1;
        return child.style != -2 ? child.style : context.style;
    }

    // Has to run again whenever the open frames, the used once-only children or the barred
    // children change. Clearing the list also drops the remembered searches, which belonged to the
    // old set.
    void buildCandidates()
    {
        candidates_.clear();
        const std::size_t top = state_.frames.size() - 1;
        const auto addEnd = [this](std::size_t level) {
            const Context& context = contextOf(level);
            // An end that quotes its start cannot be searched for until dynamicEnd has filled it
            // in for this frame.
            if (!context.hasEnd || (context.endRefersToStart && !state_.frames[level].end))
                return;
            Candidate candidate;
            candidate.kind = Candidate::End;
            candidate.level = int(level);
            candidate.regex = &endOf(level);
            candidates_.push_back(std::move(candidate));
        };
        const Context& context = topContext();
        const Frame& frame = state_.frames.back();
        // The union cannot leave out a single child, so one barred child at this depth is enough
        // to have all of them tried separately.
        const bool blocked = std::any_of(zeroPushes_.begin(), zeroPushes_.end(),
            [this](const auto& entry) { return entry.first == state_.frames.size(); });
        if (context.childUnion && !unionRefused_ && !blocked && frame.onceUsed.empty()
            && !(state_.firstLine && context.hasFirstLineOnlyChild) && state_.frames.size() < maxDepth) {
            Candidate candidate;
            candidate.kind = Candidate::Union;
            candidate.regex = context.childUnion.get();
            candidates_.push_back(std::move(candidate));
        } else {
        for (std::size_t i = 0; i < context.children.size(); ++i) {
            const Context& child = g_.contexts[std::size_t(context.children[i].context)];
            if (!child.hasMatch || (child.firstLineOnly && !state_.firstLine))
                continue;
            // As deep as contexts may go, no child opens another.
            if (child.container && state_.frames.size() >= maxDepth)
                continue;
            if (child.onceOnly && std::find(frame.onceUsed.begin(), frame.onceUsed.end(), int(i)) != frame.onceUsed.end())
                continue;
            Candidate candidate;
            candidate.child = int(i);
            candidate.regex = &child.match;
            // Barred after an empty match at 6, the child is searched for from 7 on.
            if (std::find(zeroPushes_.begin(), zeroPushes_.end(), std::pair(state_.frames.size(), int(i))) != zeroPushes_.end())
                candidate.minimumStart = zeroAt_ + 1;
            candidates_.push_back(std::move(candidate));
        }
        }
        // Where a child and an end match at the same place, the child goes first: a context may end
        // "before the next token" and still take that token as its own child.
        addEnd(top);
        // A context that does not extend its parent ends where the parent's end turns up inside it.
        for (std::size_t level = top; level > 0 && !contextOf(level).extendParent; --level)
            addEnd(level - 1);
    }

    // keep: the stretch takes classes away from its parent's, which only a span of its own shows.
    void addSpan(std::size_t depth, qsizetype start, qsizetype end, int style, unsigned classes, bool keep = false)
    {
        // Stretches clipped down to nothing end here, so callers need not test for them.
        if (end <= start || (style < 0 && classes == 0 && !keep))
            return;
        layered_.push_back({ depth, Span { int(start), int(end - start), style, classes } });
    }

    // Styles the groups of a match. atEnd picks between the groups of an end match and those of a
    // start or single match.
    void subPatterns(const Context& context, const QRegularExpressionMatch& match, bool atEnd, std::size_t depth,
        bool noStyle, unsigned classes, qsizetype limit)
    {
        for (const SubPattern& sub : context.subPatterns) {
            if (sub.atEnd != atEnd)
                continue;
            const qsizetype start = sub.group >= 0 ? match.capturedStart(sub.group) : capturedStartByName(match, sub.name);
            // A group over 8 to 12 with a limit of 10 is styled from 8 to 10.
            const qsizetype end = std::min(limit, sub.group >= 0 ? match.capturedEnd(sub.group) : capturedEndByName(match, sub.name));
            // A group that took no part in the match has the start -1.
            if (start < 0)
                continue;
            addSpan(depth, start, end, noStyle ? -1 : sub.style, (classes | sub.addClasses) & ~sub.removeClasses,
                sub.removeClasses != 0);
        }
    }

    // Closes the top context at position; its span ends there.
    void pop(qsizetype position)
    {
        // starts_ and state_.frames shrink together; their indices must stay in step.
        const std::size_t level = state_.frames.size() - 1;
        const Frame& frame = state_.frames.back();
        addSpan(level, starts_.back(), position, frame.style, frame.classes, contextOf(level).removeClasses != 0);
        state_.frames.pop_back();
        starts_.pop_back();
    }

    // The top context met its end: its end's groups get their styles, and a context that ends its
    // parent takes the parent with it.
    void finish(const QRegularExpressionMatch& match)
    {
        const Context& context = topContext();
        const Frame& frame = state_.frames.back();
        // Before the pop, because frame refers to the entry the pop removes. context lies in the
        // grammar and can still be read afterwards.
        subPatterns(context, match, true, state_.frames.size(), frame.noStyle, frame.classes, match.capturedEnd());
        // With an end match over 20 to 22, the span stops at 20 with styleInside and at 22
        // without.
        pop(context.styleInside ? match.capturedStart() : match.capturedEnd());
        if (context.endParent)
            popEndingParents(match.capturedEnd());
    }

    // The context just closed (or matched) ends its parent, which may end its own in turn.
    void popEndingParents(qsizetype position)
    {
        while (state_.frames.size() > 1) {
            // Read before the pop, which puts another context on top. With the outermost context,
            // A and B open and endParent set on B only, B closes, then A, and the loop stops.
            const bool cascade = topContext().endParent;
            pop(position);
            if (!cascade)
                break;
        }
    }

    // Fills the captures of the start match into the end pattern: an end of "^\%{1@start}$" after
    // a start whose first group took "EOF" becomes "^EOF$".
    void dynamicEnd(const Context& context, const QRegularExpressionMatch& start, Frame& frame)
    {
        QString pattern;
        const QString& source = context.endPattern;
        qsizetype at = 0;
        while (true) {
            const qsizetype open = source.indexOf(QLatin1String("\\%{"), at);
            const qsizetype close = open < 0 ? -1 : source.indexOf(QLatin1Char('}'), open);
            // No further placeholder, or one without its closing brace: the rest is taken over as
            // it stands.
            if (open < 0 || close < 0) {
                pattern += QStringView(source).mid(at);
                break;
            }
            pattern += QStringView(source).mid(at, open - at);
            const QString name = source.mid(open + 3, close - open - 3);
            const qsizetype atSign = name.indexOf(QLatin1Char('@'));
            // Without an "@" the position is -1, and left() then returns the whole name.
            const QString group = name.left(atSign);
            bool number = false;
            const int index = group.toInt(&number);
            // Escaped, so that captured text is matched literally: "a.b" must not match "axb".
            pattern += QRegularExpression::escape(number ? start.captured(index) : capturedByName(start, group));
            at = close + 1;
        }
        // Held over lookup, compiling and insertion, since analyses of the same grammar share the
        // cache.
        QMutexLocker lock(&g_.endCacheLock);
        std::shared_ptr<const QRegularExpression> cached = g_.endCache.value(pattern);
        if (!cached) {
            // Frames hold their end through a shared pointer, so emptying the cache takes nothing
            // from open contexts.
            if (g_.endCache.size() >= endCacheSize)
                g_.endCache.clear();
            QRegularExpression compiled = compileRegex(pattern, context.caseSensitive, context.extended);
            // The frame needs a valid regex in any case, so a pattern that does not compile is
            // replaced by a fixed one.
            if (!compiled.isValid())
                compiled = compileRegex(QStringLiteral("$^"), true, false);
            cached = std::make_shared<const QRegularExpression>(std::move(compiled));
            g_.endCache.insert(pattern, cached);
        }
        frame.end = cached;
        frame.endKey = pattern;
    }

    // Closes the lowest context that must not outlive the line, with everything inside it, then
    // records the stretches of those that stay open. The search starts at level 1, so the
    // outermost context stays.
    void endLine()
    {
        const qsizetype length = line_.size();
        std::size_t lowest = 0;
        for (std::size_t level = 1; level < state_.frames.size(); ++level) {
            if (contextOf(level).endAtLineEnd) {
                lowest = level;
                break;
            }
        }
        if (lowest > 0) {
            while (state_.frames.size() - 1 > lowest)
                pop(length);
            const bool endsParent = topContext().endParent;
            pop(length);
            if (endsParent)
                popEndingParents(length);
        }
        // These frames go on into the next line, where their start is 0 again; only their stretch
        // on this line is recorded.
        for (std::size_t level = 0; level < state_.frames.size(); ++level) {
            const Frame& frame = state_.frames[level];
            addSpan(level, starts_[level], length, frame.style, frame.classes, contextOf(level).removeClasses != 0);
        }
        state_.firstLine = false;
    }

    const Grammar& g_;
    QStringView line_;
    StateData& state_;
    // Where the span of each open frame begins on this line; one entry per frame in state_.frames.
    std::vector<qsizetype> starts_;
    // Searches left for this line; reused results cost nothing.
    qsizetype budget_;
    std::vector<Candidate> candidates_;
    std::vector<LayeredSpan> layered_;
    qsizetype zeroAt_ = -1;
    // Stays set to the end of the line once a child has refused what the union found.
    bool unionRefused_ = false;
    // Number of open frames and child index of the empty matches made at zeroAt_. The frame count
    // keeps a bar from hitting a child with the same index in another context.
    std::vector<std::pair<std::size_t, int>> zeroPushes_;
};

} // namespace

Language::Language(std::unique_ptr<Grammar> grammar) : g_(std::move(grammar)) { }

Language::~Language() = default;

QString Language::id() const
{
    return g_->id;
}

QString Language::name() const
{
    return g_->name;
}

// The one place that sets firstLine to true; endLine() clears it, and the cleared flag travels on
// in the state.
State Language::initialState() const
{
    auto data = std::make_shared<StateData>();
    Frame root;
    root.context = g_->root;
    root.style = g_->contexts[std::size_t(g_->root)].style;
    data->frames.push_back(std::move(root));
    data->firstLine = true;
    return State(std::move(data));
}

State Language::highlightLine(QStringView line, const State& start, std::vector<Span>& spans) const
{
    const State from = start.isValid() ? start : initialState();
    // Relaxed order is enough, because the flag announces no other data.
    if (g_->switchedOff.load(std::memory_order_relaxed))
        return from;
    // The state behind start may be shared by other State copies, so the analysis works on its
    // own.
    StateData state = *from.d_;
    LineAnalysis analysis(*g_, line, state);
    if (!analysis.run()) {
        // exchange() lets just one caller see the change from false to true, which keeps it to one
        // warning when several threads fail together.
        if (!g_->switchedOff.exchange(true))
            qCWarning(lcHighlight, "The definition of %s asks too much work of a line; it is shown without colour.",
                qUtf8Printable(g_->id));
        return from;
    }
    analysis.takeSpans(spans);
    return State(std::make_shared<const StateData>(std::move(state)));
}

bool Language::isSwitchedOff() const
{
    return g_->switchedOff.load();
}

const QStringList& Language::styleChain(int style) const
{
    // Static, because the function returns a reference that has to outlive the call.
    static const QStringList none;
    if (style < 0 || std::size_t(style) >= g_->styles.size())
        return none;
    return g_->styles[std::size_t(style)];
}

int Language::styleCount() const
{
    return int(g_->styles.size());
}

QString Language::className(int index) const
{
    // value() answers an index out of range with an empty string.
    return g_->classes.value(index);
}

int Language::classIndex(const QString& name) const
{
    return int(g_->classes.indexOf(name));
}

// Relies on outer spans coming first. With style 3 over 0 to 10 and then style 5 over 4 to 6,
// position 4 gives 5 and position 6 gives 3. Spans that only carry classes do not hide the style
// beneath.
int styleAt(const std::vector<Span>& spans, int position)
{
    int style = -1;
    for (const Span& span : spans) {
        if (span.style >= 0 && position >= span.start && position < span.start + span.length)
            style = span.style;
    }
    return style;
}

} // namespace highlight
