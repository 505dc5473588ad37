// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextRunCollector.h"
#include "Transcode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace orvel::docx::detail {
namespace {

constexpr std::string_view transitionalNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view strictNamespace = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr std::string_view compatibilityNamespace =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr std::string_view relationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view strictRelationshipsNamespace =
    "http://purl.oclc.org/ooxml/officeDocument/relationships";
constexpr std::string_view xmlNamespace = "http://www.w3.org/XML/1998/namespace";

constexpr bool isXmlWhitespace(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether text is exactly name, at least eight bytes long: eight bytes at a time, without a call,
// as the namespace of nearly every element and attribute is settled by one such comparison.
bool sameName(std::string_view text, std::string_view name) noexcept
{
    if (text.size() != name.size())
        return false;
    std::uint64_t difference = 0;
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, text.data() + i, 8);
        std::memcpy(&b, name.data() + i, 8);
        difference |= a ^ b;
    }
    if (i < name.size()) {
        // The last eight bytes, overlapping those already compared.
        std::uint64_t a, b;
        std::memcpy(&a, text.data() + name.size() - 8, 8);
        std::memcpy(&b, name.data() + name.size() - 8, 8);
        difference |= a ^ b;
    }
    return difference == 0;
}

// Thrown from inside an event when the text would pass its limit; caught before the tokenizer sees it.
struct TextTooLong {};

} // namespace

TextRunCollector::TextRunCollector(TextSink& sink, TextForm form, std::size_t textLimit,
                                   ChangeView view)
    : sink_(sink), form_(form), textLimit_(textLimit),
      runProperties_((sink.interests() & TextSink::RunProperties) != 0),
      paragraphProperties_((sink.interests() & TextSink::ParagraphProperties) != 0),
      sections_((sink.interests() & TextSink::Sections) != 0), view_(view),
      tokenizer_(*this, {maxDepth, maxAttributes, maxNamespaces})
{
}

bool TextRunCollector::push(const char* data, std::size_t size)
{
    return tokenizer_.push(data, size);
}

bool TextRunCollector::finish()
{
    return tokenizer_.finish();
}

template <typename F> void TextRunCollector::guarded(F&& body) noexcept
{
    // The tokenizer is told why, and hands nothing more over.
    try {
        body();
    } catch (const TextTooLong&) {
        tokenizer_.stop("the document's text is longer than " + std::to_string(textLimit_) +
                        " characters");
    } catch (const std::bad_alloc&) {
        tokenizer_.stop("out of memory");
    } catch (...) {
        tokenizer_.stop("internal error while reading the main document part");
    }
}

void TextRunCollector::start(std::string_view uri, std::string_view name,
                             const MarkupAttribute* attributes, std::size_t count)
{
    guarded([&] { startElement(uri, name, attributes, count); });
}

void TextRunCollector::end()
{
    guarded([&] { endElement(); });
}

void TextRunCollector::characters(std::string_view text)
{
    guarded([&] { this->text(text); });
}

void TextRunCollector::cdata(std::string_view text)
{
    // A section is a node of its own, read whole: whitespace in it is never dropped.
    guarded([&] {
        endTextNode();
        if (collecting())
            emitText(text.data(), text.size());
    });
}

void TextRunCollector::boundary()
{
    endTextNode();
}

inline TextRunCollector::Namespace TextRunCollector::namespaceOf(std::string_view uri) noexcept
{
    // Settled by the length nearly always: the three names differ in it.
    static_assert(transitionalNamespace.size() != strictNamespace.size() &&
                  transitionalNamespace.size() != compatibilityNamespace.size() &&
                  strictNamespace.size() != compatibilityNamespace.size());
    if (uri.size() == transitionalNamespace.size())
        return sameName(uri, transitionalNamespace) ? Namespace::Transitional : Namespace::Other;
    if (uri.size() == strictNamespace.size())
        return sameName(uri, strictNamespace) ? Namespace::Strict : Namespace::Other;
    if (uri.size() == compatibilityNamespace.size())
        return sameName(uri, compatibilityNamespace) ? Namespace::Compatibility : Namespace::Other;
    return Namespace::Other;
}

bool TextRunCollector::collecting() const noexcept
{
    return openTextRuns_ > 0 && !frames_.back().skipped;
}

inline void TextRunCollector::startElement(std::string_view uri, std::string_view localName,
                                    const MarkupAttribute* attributes, std::size_t count)
{
    endTextNode();
    Frame* parent = frames_.empty() ? nullptr : &frames_.back();
    bool preserve = parent != nullptr && parent->preserve;
    for (std::size_t i = 0; i < count; ++i) {
        const MarkupAttribute& a = attributes[i];
        if (a.name != "space" || a.uri != xmlNamespace)
            continue;
        // Without a DTD the value is not trimmed: only these exact values mean anything, and any
        // xml:space overrides the scope above it.
        preserve = a.value == "preserve";
    }
    // Pushed first and completed in place: building it aside and copying it in stalled the store.
    frames_.push_back({preserve, parent != nullptr && parent->skipped, false, Kind::Other});
    Frame& frame = frames_.back();
    parent = frames_.size() > 1 ? &frames_[frames_.size() - 2] : nullptr;
    const Namespace ns = namespaceOf(uri);
    if (form_ == TextForm::Joined) {
        if (ns == Namespace::Transitional && localName == "t")
            frame.kind = Kind::TextRun;
    } else if (!frame.skipped) {
        readableElement(frame, parent, ns, localName, attributes, count);
    }
    if (frame.kind != Kind::TextRun)
        return;
    if (form_ == TextForm::Joined && openTextRuns_ > 0) {
        nestedValues_.emplace_back();
        openNested_.push_back(nestedValues_.size() - 1);
    }
    ++openTextRuns_;
}

// The readable form's view of an element that is not inside a skipped alternative.
inline void TextRunCollector::readableElement(Frame& frame, Frame* parent, Namespace ns,
                                       std::string_view name, const MarkupAttribute* attributes,
                                       std::size_t count)
{
    if (ns == Namespace::Compatibility) {
        if (name == "AlternateContent") {
            frame.kind = Kind::Alternatives;
        } else if (parent != nullptr && parent->kind == Kind::Alternatives &&
                   (name == "Choice" || name == "Fallback")) {
            // Only the first alternative is read: a Fallback follows every Choice, so it is read
            // only when there was none.
            frame.skipped = parent->alternativeTaken;
            parent->alternativeTaken = true;
        }
        return;
    }
    if (ns != Namespace::Transitional && ns != Namespace::Strict)
        return;
    // Properties are looked into only for a sink that takes them (the import's formats, list
    // numbers, headers).
    if (parent != nullptr) {
        switch (parent->kind) {
        case Kind::RunProperties:
            sink_.runProperty(name, wordValue(attributes, count));
            return;
        case Kind::ParagraphProperties:
            if (name == "pStyle")
                sink_.paragraphStyle(wordValue(attributes, count));
            else if (name == "numPr")
                frame.kind = Kind::NumberingProperties;
            else if (name == "outlineLvl")
                sink_.paragraphProperty("outlineLvl", attribute(attributes, count, "val"));
            else if (sections_ && name == "sectPr")
                frame.kind = Kind::SectionProperties;
            else if (name == "rPr")
                frame.kind = Kind::MarkProperties;
            return;
        case Kind::MarkProperties:
            // A paragraph mark that the view leaves out runs the paragraph on into the next.
            if (name == (view_ == ChangeView::Accepted ? "del" : "ins"))
                sink_.paragraphProperty("merged", {});
            return;
        case Kind::NumberingProperties:
            if (name == "numId" || name == "ilvl")
                sink_.paragraphProperty(name, attribute(attributes, count, "val"));
            return;
        case Kind::RowProperties:
            // A row the view leaves out (deleted, or inserted when changes are rejected) is
            // skipped from here on: only its properties came before.
            if (name == (view_ == ChangeView::Accepted ? "del" : "ins") && frames_.size() >= 3) {
                frames_[frames_.size() - 3].skipped = true;
                sink_.rowRemoved();
            }
            return;
        case Kind::CellProperties:
            sink_.cellProperty(name, attribute(attributes, count, "val"));
            return;
        case Kind::SectionProperties:
            if (name == "headerReference" || name == "footerReference")
                sink_.sectionPart(name, attribute(attributes, count, "type"),
                                  attribute(attributes, count, "id", true));
            return;
        default:
            break;
        }
    }
    // Settled on the first letter: most elements of a part (properties, mostly) match nothing.
    const bool inRun = parent != nullptr && parent->kind == Kind::Run;
    switch (name[0]) {
    case 't':
        if (name.size() == 1) {
            frame.kind = Kind::TextRun;
        } else if (inRun && name == "tab") {
            // Only inside a run: a w:tab of w:pPr/w:tabs is a tab stop, not a character.
            countUnits(1);
            sink_.tab();
        } else if (name == "tbl") {
            frame.kind = Kind::Table;
            sink_.tableStart();
        } else if (name == "tr") {
            frame.kind = Kind::Row;
            sink_.rowStart();
        } else if (name == "tc") {
            frame.kind = Kind::Cell;
            sink_.cellStart();
        } else if (parent != nullptr && parent->kind == Kind::Cell && name == "tcPr") {
            frame.kind = Kind::CellProperties;
        } else if (parent != nullptr && parent->kind == Kind::Row && name == "trPr") {
            frame.kind = Kind::RowProperties;
        }
        return;
    case 'r':
        if (name.size() == 1) {
            frame.kind = Kind::Run;
            sink_.runStart();
        } else if (runProperties_ && inRun && name == "rPr") {
            frame.kind = Kind::RunProperties;
        }
        return;
    case 'p':
        if (name.size() == 1) {
            frame.kind = Kind::Paragraph;
            sink_.paragraphStart();
        } else if (inRun && name == "ptab") {
            countUnits(1);
            sink_.tab();
        } else if (paragraphProperties_ && parent != nullptr && parent->kind == Kind::Paragraph &&
                   name == "pPr") {
            // Its own w:rPr formats the paragraph mark, not the text, and is not looked into.
            frame.kind = Kind::ParagraphProperties;
        }
        return;
    case 'b':
        if (inRun && name == "br") {
            countUnits(1);
            sink_.lineBreak();
        }
        return;
    case 'c':
        if (inRun && name == "cr") {
            countUnits(1);
            sink_.lineBreak();
        } else if (inRun && name == "commentReference") {
            sink_.reference(name, attribute(attributes, count, "id"));
        } else if (frames_.size() == 2 && name == "comment") {
            startStory(frame, name, attributes, count, "author");
        }
        return;
    case 'f':
        if (inRun && name == "footnoteReference")
            sink_.reference(name, attribute(attributes, count, "id"));
        else if (frames_.size() == 2 && name == "footnote")
            startStory(frame, name, attributes, count, "type");
        return;
    case 'e':
        if (inRun && name == "endnoteReference")
            sink_.reference(name, attribute(attributes, count, "id"));
        else if (frames_.size() == 2 && name == "endnote")
            startStory(frame, name, attributes, count, "type");
        return;
    case 'n':
        if (inRun && name == "noBreakHyphen")
            emitText("-", 1);
        return;
    case 's':
        if (sections_ && name == "sectPr")
            frame.kind = Kind::SectionProperties;
        return;
    // Tracked changes: what the view does not show is skipped whole, as an alternative not read.
    case 'd':
        if (view_ == ChangeView::Accepted) {
            if (name == "del")
                frame.skipped = true;
        } else if (inRun && name == "delText") {
            frame.kind = Kind::TextRun;
        }
        return;
    case 'i':
        if (view_ == ChangeView::Rejected && name == "ins")
            frame.skipped = true;
        return;
    case 'm':
        if (name == (view_ == ChangeView::Accepted ? "moveFrom" : "moveTo"))
            frame.skipped = true;
        return;
    default:
        return;
    }
}

void TextRunCollector::startStory(Frame& frame, std::string_view name,
                                  const MarkupAttribute* attributes, std::size_t count,
                                  std::string_view detail)
{
    frame.kind = Kind::Story;
    sink_.storyStart(name, attribute(attributes, count, "id"), attribute(attributes, count, detail));
}

// The value of the attribute of that local name in the WordprocessingML namespaces (or, with
// relationship, the relationships namespaces), as a view valid for the event; a view with a null
// data() when there is none.
std::string_view TextRunCollector::attribute(const MarkupAttribute* attributes, std::size_t count,
                                             std::string_view name, bool relationship) noexcept
{
    for (std::size_t i = 0; i < count; ++i) {
        const MarkupAttribute& a = attributes[i];
        // An attribute without a prefix is in no namespace.
        if (a.name != name || a.uri.empty())
            continue;
        if (relationship) {
            if (a.uri != relationshipsNamespace && a.uri != strictRelationshipsNamespace)
                continue;
        } else {
            const Namespace ns = namespaceOf(a.uri);
            if (ns != Namespace::Transitional && ns != Namespace::Strict)
                continue;
        }
        // Never null, even when empty: the sink tells "no value" from an empty one.
        return a.value.data() != nullptr ? a.value : std::string_view("", 0);
    }
    return {};
}

// The w:val of a WordprocessingML element (either namespace), NUL-terminated, or null: the one
// value wanted is copied out.
const char* TextRunCollector::wordValue(const MarkupAttribute* attributes, std::size_t count)
{
    const std::string_view value = attribute(attributes, count, "val");
    if (value.data() == nullptr)
        return nullptr;
    value_.assign(value);
    return value_.c_str();
}

inline void TextRunCollector::endElement()
{
    endTextNode();
    if (frames_.empty())
        return;
    const Frame frame = frames_.back();
    frames_.pop_back();
    switch (frame.kind) {
    case Kind::Run:
        sink_.runEnd();
        return;
    case Kind::Paragraph:
        countUnits(1);
        sink_.paragraphEnd();
        return;
    case Kind::Table:
        sink_.tableEnd();
        return;
    case Kind::Row:
        // A row's line end counts as a paragraph's does.
        countUnits(1);
        sink_.rowEnd();
        return;
    case Kind::Cell:
        countUnits(1);
        sink_.cellEnd();
        return;
    case Kind::Story:
        sink_.storyEnd();
        return;
    case Kind::TextRun:
        break;
    default:
        return;
    }
    if (--openTextRuns_ > 0) {
        if (!openNested_.empty())
            openNested_.pop_back();
        return;
    }
    for (const std::string& value : nestedValues_)
        sink_.text(value.data(), value.size());
    nestedValues_.clear();
}

inline void TextRunCollector::text(std::string_view text)
{
    if (text.empty() || !collecting())
        return;
    if (nodeKept_) {
        emitText(text.data(), text.size());
        return;
    }
    if (frames_.back().preserve) {
        nodeKept_ = true;
        emitText(text.data(), text.size());
        return;
    }
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length && isXmlWhitespace(text[i]))
        ++i;
    if (i == length) {
        // Still only whitespace: remember it as runs until the node shows what it is.
        for (const char unit : text) {
            if (!pendingWhitespace_.empty() && pendingWhitespace_.back().first == unit)
                ++pendingWhitespace_.back().second;
            else
                pendingWhitespace_.emplace_back(unit, 1);
        }
        return;
    }
    nodeKept_ = true;
    for (const auto& [unit, count] : pendingWhitespace_)
        emitRepeated(unit, count);
    pendingWhitespace_.clear();
    emitText(text.data(), length);
}

void TextRunCollector::endTextNode() noexcept
{
    nodeKept_ = false;
    pendingWhitespace_.clear();
}

// Counts units before they are stored; throws (and so fails the document) past the limit.
void TextRunCollector::countUnits(std::size_t units)
{
    // Nearly always one copy: no division then.
    const std::size_t copies = 1 + openNested_.size();
    if (copies == 1 ? units > textLimit_ - textUnits_ : units > (textLimit_ - textUnits_) / copies)
        throw TextTooLong();
    textUnits_ += units * copies;
}

void TextRunCollector::emitText(const char* text, std::size_t length)
{
    if (length == 0)
        return;
    countUnits(utf16Length(text, length));
    sink_.text(text, length);
    for (const std::size_t index : openNested_)
        nestedValues_[index].append(text, length);
}

void TextRunCollector::emitRepeated(char unit, std::size_t count)
{
    char block[256];
    std::memset(block, unit, sizeof block);
    while (count > 0) {
        const std::size_t n = std::min(count, sizeof block);
        emitText(block, n);
        count -= n;
    }
}

} // namespace orvel::docx::detail
