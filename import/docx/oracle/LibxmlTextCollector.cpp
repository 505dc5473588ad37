// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibxmlTextCollector.h"
#include "import/docx/Transcode.h"

#include <cstring>
#include <new>
#include <string_view>

#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

namespace orvel::docx::oracle {

using detail::utf16Length;

namespace {

constexpr const char* transitionalNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* strictNamespace = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr const char* compatibilityNamespace =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr const char* relationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* strictRelationshipsNamespace =
    "http://purl.oclc.org/ooxml/officeDocument/relationships";

constexpr bool isXmlWhitespace(xmlChar c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

const char* chars(const xmlChar* s) noexcept { return reinterpret_cast<const char*>(s); }

// Whether the NUL-terminated name is exactly literal; inlined, as this runs for every element.
inline bool is(const xmlChar* name, const char* literal) noexcept
{
    while (*literal != 0 && *name == static_cast<xmlChar>(*literal)) {
        ++name;
        ++literal;
    }
    return *literal == 0 && *name == 0;
}

// Thrown from inside a callback when the text would pass its limit; caught before libxml2 sees it.
struct TextTooLong {};

// A message on one line, without libxml2's trailing newline.
std::string oneLine(const char* message)
{
    std::string text = message ? message : "unknown XML error";
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

LibxmlTextCollector::LibxmlTextCollector(TextSink& sink, TextForm form, std::size_t textLimit,
                                   ChangeView view)
    : sink_(sink), form_(form), textLimit_(textLimit),
      runProperties_((sink.interests() & TextSink::RunProperties) != 0),
      paragraphProperties_((sink.interests() & TextSink::ParagraphProperties) != 0),
      sections_((sink.interests() & TextSink::Sections) != 0), view_(view)
{
}

LibxmlTextCollector::~LibxmlTextCollector()
{
    if (context_ != nullptr)
        xmlFreeParserCtxt(context_);
}

void LibxmlTextCollector::configure()
{
    if (context_ == nullptr)
        throw std::bad_alloc();
    // The decoder has already turned the part into UTF-8 whatever its first bytes or declaration
    // say: libxml2 must neither guess from the first four bytes nor follow the declaration. No
    // network, no entity substitution, no DTD loading (none of the three is asked for). libxml2's
    // own size limits (names, values, CDATA sections) are lifted: the collector's limits bound
    // the work instead, and a well-formed part is never refused for a long name or value.
    xmlSwitchEncoding(context_, XML_CHAR_ENCODING_UTF8);
    xmlCtxtUseOptions(context_, XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_HUGE);
}

bool LibxmlTextCollector::push(const char* data, std::size_t size)
{
    if (context_ == nullptr) {
        context_ = xmlCreatePushParserCtxt(const_cast<xmlSAXHandler*>(&saxHandler()), this,
                                           nullptr, 0, nullptr);
        configure();
    }
    // Pieces come from a fixed-size buffer, far below INT_MAX.
    if (error_.empty())
        xmlParseChunk(context_, data, static_cast<int>(size), 0);
    if (error_.empty() && !context_->wellFormed)
        error_ = "the main document part is not well-formed XML";
    return error_.empty();
}

bool LibxmlTextCollector::finish()
{
    if (context_ == nullptr)
        push(nullptr, 0);
    if (error_.empty())
        xmlParseChunk(context_, nullptr, 0, 1);
    return concluded();
}

bool LibxmlTextCollector::concluded()
{
    if (error_.empty() && !context_->wellFormed)
        error_ = "the main document part is not well-formed XML";
    if (error_.empty() && !sawRoot_)
        error_ = "the main document part has no root element";
    return error_.empty();
}

bool LibxmlTextCollector::parse(const Source& source)
{
    // libxml2 asks for a few kilobytes at a time; each request is served from the source's pieces.
    auto read = [](void* self, char* buffer, int size) -> int {
        auto* c = static_cast<LibxmlTextCollector*>(self);
        try {
            return static_cast<int>((*c->source_)(buffer, static_cast<std::size_t>(size)));
        } catch (...) {
            return -1;
        }
    };
    source_ = &source;
    pulling_ = true;
    context_ = xmlCreateIOParserCtxt(const_cast<xmlSAXHandler*>(&saxHandler()), this, read,
                                     nullptr, this, XML_CHAR_ENCODING_UTF8);
    configure();
    // Without a declared encoding libxml2 still guesses from the first four bytes when the parse
    // starts; naming UTF-8 as the document's encoding settles it.
    if (context_->encoding == nullptr)
        context_->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
    xmlParseDocument(context_);
    return concluded();
}

void LibxmlTextCollector::fail(std::string message) noexcept
{
    if (error_.empty())
        error_ = std::move(message);
    xmlStopParser(context_);
}

void LibxmlTextCollector::failAtLine(const std::string& message) noexcept
{
    try {
        fail("line " + std::to_string(xmlSAX2GetLineNumber(context_)) + ": " + message);
    } catch (...) {
        fail("out of memory");
    }
}

template <typename F> void LibxmlTextCollector::guarded(F&& body) noexcept
{
    // After a failure libxml2 may still deliver what it had parsed: nothing more is wanted.
    if (!error_.empty())
        return;
    // Nothing may unwind through libxml2's C frames.
    try {
        body();
    } catch (const TextTooLong&) {
        fail("the document's text is longer than " + std::to_string(textLimit_) + " characters");
    } catch (const std::bad_alloc&) {
        fail("out of memory");
    } catch (...) {
        fail("internal error while reading the main document part");
    }
}

LibxmlTextCollector::Namespace LibxmlTextCollector::namespaceOf(const xmlChar* uri) noexcept
{
    if (uri == nullptr)
        return Namespace::Other;
    if (uri == lastUri_)
        return lastNamespace_;
    Namespace ns = Namespace::Other;
    if (std::strcmp(chars(uri), transitionalNamespace) == 0)
        ns = Namespace::Transitional;
    else if (std::strcmp(chars(uri), strictNamespace) == 0)
        ns = Namespace::Strict;
    else if (std::strcmp(chars(uri), compatibilityNamespace) == 0)
        ns = Namespace::Compatibility;
    lastUri_ = uri;
    lastNamespace_ = ns;
    return ns;
}

bool LibxmlTextCollector::collecting() const noexcept
{
    return openTextRuns_ > 0 && !frames_.back().skipped;
}

void LibxmlTextCollector::startElement(const xmlChar* localName, const xmlChar* uri,
                                    int namespaceCount, int attributeCount,
                                    const xmlChar** attributes)
{
    endTextNode();
    sawRoot_ = true;
    if (frames_.size() >= maxDepth) {
        failAtLine("elements are nested deeper than the limit of " + std::to_string(maxDepth) +
                   " levels");
        return;
    }
    // The scanner has refused larger tags already; this holds whatever it was given.
    if (std::size_t(attributeCount) + std::size_t(namespaceCount) > maxAttributes) {
        failAtLine("an element has more attributes than the limit of " +
                   std::to_string(maxAttributes));
        return;
    }
    namespacesInScope_ += std::size_t(namespaceCount);
    if (namespacesInScope_ > maxNamespaces) {
        failAtLine("more namespace declarations are in scope than the limit of " +
                   std::to_string(maxNamespaces));
        return;
    }
    Frame* parent = frames_.empty() ? nullptr : &frames_.back();
    bool preserve = parent != nullptr && parent->preserve;
    // libxml2 gives every xml: attribute its one interned namespace name: a pointer comparison
    // passes over nearly every attribute of a Word part (some w:val or w:rsid).
    const xmlChar* const xmlNamespace = context_->str_xml_ns;
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** a = attributes + 5 * i; // local name, prefix, URI, value, value end
        if (a[2] != xmlNamespace || !is(a[0], "space"))
            continue;
        // Without a DTD the value is not trimmed: only these exact values mean anything, and any
        // xml:space overrides the scope above it.
        const std::string_view value(chars(a[3]), static_cast<std::size_t>(a[4] - a[3]));
        preserve = value == "preserve";
    }
    // Pushed first and completed in place: building it aside and copying it in stalled the store.
    frames_.push_back({preserve, parent != nullptr && parent->skipped, false, Kind::Other,
                       static_cast<std::uint32_t>(namespaceCount)});
    Frame& frame = frames_.back();
    parent = frames_.size() > 1 ? &frames_[frames_.size() - 2] : nullptr;
    const Namespace ns = namespaceOf(uri);
    if (form_ == TextForm::Joined) {
        if (ns == Namespace::Transitional && is(localName, "t"))
            frame.kind = Kind::TextRun;
    } else if (!frame.skipped) {
        readableElement(frame, parent, ns, localName, attributeCount, attributes);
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
void LibxmlTextCollector::readableElement(Frame& frame, Frame* parent, Namespace ns,
                                       const xmlChar* name, int attributeCount,
                                       const xmlChar** attributes)
{
    if (ns == Namespace::Compatibility) {
        if (is(name, "AlternateContent")) {
            frame.kind = Kind::Alternatives;
        } else if (parent != nullptr && parent->kind == Kind::Alternatives &&
                   (is(name, "Choice") || is(name, "Fallback"))) {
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
            sink_.runProperty(chars(name), wordValue(attributeCount, attributes));
            return;
        case Kind::ParagraphProperties:
            if (is(name, "pStyle"))
                sink_.paragraphStyle(wordValue(attributeCount, attributes));
            else if (is(name, "numPr"))
                frame.kind = Kind::NumberingProperties;
            else if (is(name, "outlineLvl"))
                sink_.paragraphProperty("outlineLvl", attribute(attributeCount, attributes, "val"));
            else if (sections_ && is(name, "sectPr"))
                frame.kind = Kind::SectionProperties;
            else if (is(name, "rPr"))
                frame.kind = Kind::MarkProperties;
            return;
        case Kind::MarkProperties:
            // A paragraph mark that the view leaves out runs the paragraph on into the next.
            if (is(name, view_ == ChangeView::Accepted ? "del" : "ins"))
                sink_.paragraphProperty("merged", {});
            return;
        case Kind::NumberingProperties:
            if (is(name, "numId") || is(name, "ilvl"))
                sink_.paragraphProperty(chars(name), attribute(attributeCount, attributes, "val"));
            return;
        case Kind::RowProperties:
            // A row the view leaves out (deleted, or inserted when changes are rejected) is
            // skipped from here on: only its properties came before.
            if (is(name, view_ == ChangeView::Accepted ? "del" : "ins") && frames_.size() >= 3) {
                frames_[frames_.size() - 3].skipped = true;
                sink_.rowRemoved();
            }
            return;
        case Kind::CellProperties:
            sink_.cellProperty(chars(name), attribute(attributeCount, attributes, "val"));
            return;
        case Kind::SectionProperties:
            if (is(name, "headerReference") || is(name, "footerReference"))
                sink_.sectionPart(chars(name), attribute(attributeCount, attributes, "type"),
                                  attribute(attributeCount, attributes, "id", true));
            return;
        default:
            break;
        }
    }
    // Settled on the first letter: most elements of a part (properties, mostly) match nothing.
    const bool inRun = parent != nullptr && parent->kind == Kind::Run;
    switch (name[0]) {
    case 't':
        if (name[1] == 0) {
            frame.kind = Kind::TextRun;
        } else if (inRun && is(name, "tab")) {
            // Only inside a run: a w:tab of w:pPr/w:tabs is a tab stop, not a character.
            countUnits(1);
            sink_.tab();
        } else if (is(name, "tbl")) {
            frame.kind = Kind::Table;
            sink_.tableStart();
        } else if (is(name, "tr")) {
            frame.kind = Kind::Row;
            sink_.rowStart();
        } else if (is(name, "tc")) {
            frame.kind = Kind::Cell;
            sink_.cellStart();
        } else if (parent != nullptr && parent->kind == Kind::Cell && is(name, "tcPr")) {
            frame.kind = Kind::CellProperties;
        } else if (parent != nullptr && parent->kind == Kind::Row && is(name, "trPr")) {
            frame.kind = Kind::RowProperties;
        }
        return;
    case 'r':
        if (name[1] == 0) {
            frame.kind = Kind::Run;
            sink_.runStart();
        } else if (runProperties_ && inRun && is(name, "rPr")) {
            frame.kind = Kind::RunProperties;
        }
        return;
    case 'p':
        if (name[1] == 0) {
            frame.kind = Kind::Paragraph;
            sink_.paragraphStart();
        } else if (inRun && is(name, "ptab")) {
            countUnits(1);
            sink_.tab();
        } else if (paragraphProperties_ && parent != nullptr && parent->kind == Kind::Paragraph &&
                   is(name, "pPr")) {
            // Its own w:rPr formats the paragraph mark, not the text, and is not looked into.
            frame.kind = Kind::ParagraphProperties;
        }
        return;
    case 'b':
        if (inRun && name[1] == 'r' && name[2] == 0) {
            countUnits(1);
            sink_.lineBreak();
        }
        return;
    case 'c':
        if (inRun && name[1] == 'r' && name[2] == 0) {
            countUnits(1);
            sink_.lineBreak();
        } else if (inRun && is(name, "commentReference")) {
            sink_.reference(chars(name), attribute(attributeCount, attributes, "id"));
        } else if (frames_.size() == 2 && is(name, "comment")) {
            startStory(frame, name, attributeCount, attributes, "author");
        }
        return;
    case 'f':
        if (inRun && is(name, "footnoteReference"))
            sink_.reference(chars(name), attribute(attributeCount, attributes, "id"));
        else if (frames_.size() == 2 && is(name, "footnote"))
            startStory(frame, name, attributeCount, attributes, "type");
        return;
    case 'e':
        if (inRun && is(name, "endnoteReference"))
            sink_.reference(chars(name), attribute(attributeCount, attributes, "id"));
        else if (frames_.size() == 2 && is(name, "endnote"))
            startStory(frame, name, attributeCount, attributes, "type");
        return;
    case 'n':
        if (inRun && is(name, "noBreakHyphen"))
            emitText("-", 1);
        return;
    case 's':
        if (sections_ && is(name, "sectPr"))
            frame.kind = Kind::SectionProperties;
        return;
    // Tracked changes: what the view does not show is skipped whole, as an alternative not read.
    case 'd':
        if (view_ == ChangeView::Accepted) {
            if (is(name, "del"))
                frame.skipped = true;
        } else if (inRun && is(name, "delText")) {
            frame.kind = Kind::TextRun;
        }
        return;
    case 'i':
        if (view_ == ChangeView::Rejected && is(name, "ins"))
            frame.skipped = true;
        return;
    case 'm':
        if (is(name, view_ == ChangeView::Accepted ? "moveFrom" : "moveTo"))
            frame.skipped = true;
        return;
    default:
        return;
    }
}

void LibxmlTextCollector::startStory(Frame& frame, const xmlChar* name, int attributeCount,
                                  const xmlChar** attributes, const char* detail)
{
    frame.kind = Kind::Story;
    sink_.storyStart(chars(name), attribute(attributeCount, attributes, "id"),
                     attribute(attributeCount, attributes, detail));
}

// The value of the attribute of that local name in the WordprocessingML namespaces (or, with
// relationship, the relationships namespaces), as a view into libxml2's buffer valid for the
// callback; a view with a null data() when there is none.
std::string_view LibxmlTextCollector::attribute(int attributeCount, const xmlChar** attributes,
                                             const char* name, bool relationship) noexcept
{
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** a = attributes + 5 * i;
        if (!is(a[0], name) || a[2] == nullptr)
            continue;
        if (relationship) {
            if (std::strcmp(chars(a[2]), relationshipsNamespace) != 0 &&
                std::strcmp(chars(a[2]), strictRelationshipsNamespace) != 0)
                continue;
        } else {
            const Namespace ns = namespaceOf(a[2]);
            if (ns != Namespace::Transitional && ns != Namespace::Strict)
                continue;
        }
        return std::string_view(chars(a[3]), static_cast<std::size_t>(a[4] - a[3]));
    }
    return {};
}

// The w:val of a WordprocessingML element (either namespace), NUL-terminated, or null. libxml2
// gives values as a range into its buffer: the one value wanted is copied out.
const char* LibxmlTextCollector::wordValue(int attributeCount, const xmlChar** attributes) noexcept
{
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** a = attributes + 5 * i;
        if (!is(a[0], "val"))
            continue;
        const Namespace ns = namespaceOf(a[2]);
        if (ns != Namespace::Transitional && ns != Namespace::Strict)
            continue;
        try {
            value_.assign(chars(a[3]), static_cast<std::size_t>(a[4] - a[3]));
        } catch (...) {
            return nullptr;
        }
        return value_.c_str();
    }
    return nullptr;
}

void LibxmlTextCollector::endElement()
{
    endTextNode();
    if (frames_.empty())
        return;
    const Frame frame = frames_.back();
    frames_.pop_back();
    namespacesInScope_ -= frame.namespaces;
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

void LibxmlTextCollector::characters(const xmlChar* text, std::size_t length)
{
    if (length == 0 || !collecting())
        return;
    if (nodeKept_) {
        emitText(chars(text), length);
        return;
    }
    if (frames_.back().preserve) {
        nodeKept_ = true;
        emitText(chars(text), length);
        return;
    }
    std::size_t i = 0;
    while (i < length && isXmlWhitespace(text[i]))
        ++i;
    if (i == length) {
        // Still only whitespace: remember it as runs until the node shows what it is.
        for (std::size_t k = 0; k < length; ++k) {
            const char unit = static_cast<char>(text[k]);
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
    emitText(chars(text), length);
}

void LibxmlTextCollector::cdata(const xmlChar* text, std::size_t length, bool sectionEnds)
{
    const bool afterCr = cdataAfterCr_;
    endTextNode();
    if (!collecting())
        return;
    // libxml2 hands CDATA over raw; XML turns CR LF and a lone CR into LF everywhere.
    const char* p = chars(text);
    const char* const end = p + length;
    if (afterCr && p < end && *p == '\n')
        ++p;
    while (p < end) {
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(end - p)));
        if (cr == nullptr) {
            emitText(p, std::size_t(end - p));
            break;
        }
        emitText(p, std::size_t(cr - p));
        emitText("\n", 1);
        p = cr + 1;
        if (p < end && *p == '\n')
            ++p;
        else if (p == end)
            cdataAfterCr_ = !sectionEnds;
    }
}

void LibxmlTextCollector::endTextNode() noexcept
{
    nodeKept_ = false;
    cdataAfterCr_ = false;
    pendingWhitespace_.clear();
}

// Counts units before they are stored; throws (and so fails the document) past the limit.
void LibxmlTextCollector::countUnits(std::size_t units)
{
    const std::size_t copies = 1 + openNested_.size();
    if (units > (textLimit_ - textUnits_) / copies)
        throw TextTooLong();
    textUnits_ += units * copies;
}

void LibxmlTextCollector::emitText(const char* text, std::size_t length)
{
    if (length == 0)
        return;
    countUnits(utf16Length(text, length));
    sink_.text(text, length);
    for (const std::size_t index : openNested_)
        nestedValues_[index].append(text, length);
}

void LibxmlTextCollector::emitRepeated(char unit, std::size_t count)
{
    char block[256];
    std::memset(block, unit, sizeof block);
    while (count > 0) {
        const std::size_t n = std::min(count, sizeof block);
        emitText(block, n);
        count -= n;
    }
}

void LibxmlTextCollector::onStartElement(void* self, const xmlChar* localName, const xmlChar*,
                                      const xmlChar* uri, int namespaceCount, const xmlChar**,
                                      int attributeCount, int, const xmlChar** attributes)
{
    auto* c = static_cast<LibxmlTextCollector*>(self);
    c->guarded(
        [&] { c->startElement(localName, uri, namespaceCount, attributeCount, attributes); });
}

void LibxmlTextCollector::onEndElement(void* self, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* c = static_cast<LibxmlTextCollector*>(self);
    c->guarded([&] { c->endElement(); });
}

void LibxmlTextCollector::onCharacters(void* self, const xmlChar* text, int length)
{
    auto* c = static_cast<LibxmlTextCollector*>(self);
    c->guarded([&] { c->characters(text, static_cast<std::size_t>(length)); });
}

void LibxmlTextCollector::onCdata(void* self, const xmlChar* text, int length)
{
    auto* c = static_cast<LibxmlTextCollector*>(self);
    // The push parser passes a block in place in its input: when the section ends here, its
    // "]]>" follows (the input is NUL-terminated, so the test never reads past it).
    // The pull parser hands each section over whole, with its line ends already normalised.
    const xmlChar* after = text + length;
    const bool sectionEnds = c->pulling_ || (after[0] == ']' && after[1] == ']' && after[2] == '>');
    c->guarded([&] { c->cdata(text, static_cast<std::size_t>(length), sectionEnds); });
}

void LibxmlTextCollector::onNodeBoundary(void* self, const xmlChar*, const xmlChar*)
{
    static_cast<LibxmlTextCollector*>(self)->endTextNode();
}

void LibxmlTextCollector::onComment(void* self, const xmlChar*)
{
    static_cast<LibxmlTextCollector*>(self)->endTextNode();
}

void LibxmlTextCollector::onInternalSubset(void* self, const xmlChar*, const xmlChar*, const xmlChar*)
{
    // Word never writes one; refusing it keeps entity expansion and external loads out entirely.
    static_cast<LibxmlTextCollector*>(self)->fail(
        "the main document part has a document type declaration, which is not accepted");
}

void LibxmlTextCollector::onError(void* self, xmlErrorPtr error)
{
    if (error == nullptr || error->level == XML_ERR_WARNING || error->level == XML_ERR_NONE)
        return;
    // A namespace name that is not a valid URI is only a warning (libxml2 reports it at error
    // level): the document is well-formed and namespace-well-formed all the same.
    if (error->code == XML_WAR_NS_URI || error->code == XML_WAR_NS_URI_RELATIVE)
        return;
    auto* c = static_cast<LibxmlTextCollector*>(self);
    c->guarded([&] {
        c->fail("line " + std::to_string(error->line) + ": " + oneLine(error->message));
    });
}

const xmlSAXHandler& LibxmlTextCollector::saxHandler()
{
    static const xmlSAXHandler handler = [] {
        xmlSAXHandler h;
        std::memset(&h, 0, sizeof h);
        h.initialized = XML_SAX2_MAGIC;
        h.startElementNs = &onStartElement;
        h.endElementNs = &onEndElement;
        h.characters = &onCharacters;
        // Same function as characters, so that libxml2 never tries to judge blanks itself.
        h.ignorableWhitespace = &onCharacters;
        h.cdataBlock = &onCdata;
        h.comment = &onComment;
        h.processingInstruction = &onNodeBoundary;
        h.internalSubset = &onInternalSubset;
        h.serror = &onError;
        return h;
    }();
    return handler;
}

} // namespace orvel::docx::oracle
