#include "TextRunCollector.h"

#include <cstring>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <new>
#include <string_view>

namespace orvel::docx::detail {
namespace {

constexpr const char* wordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

constexpr bool isXmlWhitespace(xmlChar c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view view(const xmlChar* s) noexcept { return reinterpret_cast<const char*>(s); }

// Thrown from inside a callback when the text would pass its limit; caught before libxml2 sees it.
struct TextTooLong {};

// Appends UTF-8 as UTF-16. libxml2 hands over well-formed UTF-8 only; a cut-off sequence would still
// become U+FFFD rather than reading past the end.
void appendUtf16(std::u16string& out, const xmlChar* s, std::size_t n)
{
    const std::size_t before = out.size();
    out.resize(before + n); // never more units than bytes
    char16_t* d = out.data() + before;
    std::size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Most text is ASCII: widen sixteen bytes at a time while it lasts.
        const __m128i zero = _mm_setzero_si128();
        while (n - i >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            if (_mm_movemask_epi8(v) != 0)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(v, zero));
            d += 16;
            i += 16;
        }
        if (i == n)
            break;
#endif
        const xmlChar b = s[i];
        if (b < 0x80) {
            *d++ = b;
            ++i;
            continue;
        }
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (length == 1 || n - i < length) {
            *d++ = 0xFFFD;
            ++i;
            continue;
        }
        char32_t c = b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (s[i + k] & 0x3F);
        i += length;
        if (c >= 0x10000) {
            c -= 0x10000;
            *d++ = static_cast<char16_t>(0xD800 + (c >> 10));
            *d++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            *d++ = static_cast<char16_t>(c);
        }
    }
    out.resize(static_cast<std::size_t>(d - out.data()));
}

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

TextRunCollector::TextRunCollector(std::size_t textLimit) : textLimit_(textLimit)
{
    // libxml2's global setup is not safe to race; every later use is.
    static std::once_flag initialized;
    std::call_once(initialized, [] { xmlInitParser(); });
    context_ = xmlCreatePushParserCtxt(const_cast<xmlSAXHandler*>(&saxHandler()), this, nullptr, 0,
                                       nullptr);
    if (context_ == nullptr)
        throw std::bad_alloc();
    // The part is already UTF-8 whatever its declaration says; no network, no entity substitution,
    // no DTD loading (none of the three is asked for).
    xmlCtxtUseOptions(context_, XML_PARSE_NONET | XML_PARSE_IGNORE_ENC);
}

TextRunCollector::~TextRunCollector()
{
    xmlFreeParserCtxt(context_);
}

bool TextRunCollector::push(const char* data, std::size_t size)
{
    // Pieces come from a fixed-size buffer, far below INT_MAX.
    if (error_.empty())
        xmlParseChunk(context_, data, static_cast<int>(size), 0);
    if (error_.empty() && !context_->wellFormed)
        error_ = "the main document part is not well-formed XML";
    return error_.empty();
}

bool TextRunCollector::finish()
{
    if (error_.empty())
        xmlParseChunk(context_, nullptr, 0, 1);
    if (error_.empty() && !context_->wellFormed)
        error_ = "the main document part is not well-formed XML";
    if (error_.empty() && !sawRoot_)
        error_ = "the main document part has no root element";
    return error_.empty();
}

void TextRunCollector::fail(std::string message) noexcept
{
    if (error_.empty())
        error_ = std::move(message);
    xmlStopParser(context_);
}

template <typename F> void TextRunCollector::guarded(F&& body) noexcept
{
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

void TextRunCollector::startElement(const xmlChar* localName, const xmlChar* uri,
                                    int attributeCount, const xmlChar** attributes)
{
    endTextNode();
    sawRoot_ = true;
    bool preserve = !frames_.empty() && frames_.back().preserve;
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** a = attributes + 5 * i; // local name, prefix, URI, value, value end
        // Cheapest test first: nearly every attribute of a Word part is some w:val or w:rsid.
        if (a[0][0] != 's' || a[2] == nullptr || view(a[0]) != "space" ||
            view(a[2]) != view(XML_XML_NAMESPACE))
            continue;
        std::string_view value(reinterpret_cast<const char*>(a[3]),
                               static_cast<std::size_t>(a[4] - a[3]));
        while (!value.empty() && isXmlWhitespace(static_cast<xmlChar>(value.front())))
            value.remove_prefix(1);
        while (!value.empty() && isXmlWhitespace(static_cast<xmlChar>(value.back())))
            value.remove_suffix(1);
        // Any other value is not an xml:space value at all and leaves the inherited one alone.
        if (value == "preserve")
            preserve = true;
        else if (value == "default")
            preserve = false;
    }
    const bool textRun = localName[0] == 't' && localName[1] == 0 && uri != nullptr &&
                         std::strcmp(reinterpret_cast<const char*>(uri), wordNamespace) == 0;
    frames_.push_back({preserve, textRun});
    if (textRun) {
        if (openTextRuns_ > 0) {
            nestedValues_.emplace_back();
            openNested_.push_back(nestedValues_.size() - 1);
        }
        ++openTextRuns_;
    }
}

void TextRunCollector::endElement()
{
    endTextNode();
    if (frames_.empty())
        return;
    const Frame frame = frames_.back();
    frames_.pop_back();
    if (!frame.textRun)
        return;
    if (--openTextRuns_ > 0) {
        openNested_.pop_back();
        return;
    }
    for (const std::u16string& value : nestedValues_)
        text_ += value;
    nestedValues_.clear();
}

void TextRunCollector::characters(const xmlChar* text, std::size_t length)
{
    if (openTextRuns_ == 0 || length == 0)
        return;
    if (nodeKept_) {
        append(text, length);
        return;
    }
    if (frames_.back().preserve) {
        nodeKept_ = true;
        append(text, length);
        return;
    }
    std::size_t i = 0;
    while (i < length && isXmlWhitespace(text[i]))
        ++i;
    if (i == length) {
        // Still only whitespace: remember it as runs until the node shows what it is.
        for (std::size_t k = 0; k < length; ++k) {
            const char16_t unit = text[k];
            if (!pendingWhitespace_.empty() && pendingWhitespace_.back().first == unit)
                ++pendingWhitespace_.back().second;
            else
                pendingWhitespace_.emplace_back(unit, 1);
        }
        return;
    }
    nodeKept_ = true;
    for (const auto& [unit, count] : pendingWhitespace_)
        appendRepeated(unit, count);
    pendingWhitespace_.clear();
    append(text, length);
}

void TextRunCollector::cdata(const xmlChar* text, std::size_t length)
{
    endTextNode();
    if (openTextRuns_ > 0)
        append(text, length);
}

void TextRunCollector::endTextNode() noexcept
{
    nodeKept_ = false;
    pendingWhitespace_.clear();
}

// Counts units before they are stored; throws (and so fails the document) past the limit.
void TextRunCollector::reserveText(std::size_t more)
{
    const std::size_t copies = 1 + openNested_.size();
    if (more > (textLimit_ - textUnits_) / copies)
        throw TextTooLong();
    textUnits_ += more * copies;
}

void TextRunCollector::append(const xmlChar* text, std::size_t length)
{
    // Never more units than bytes: counted before decoding, exact enough for a limit this far out.
    reserveText(length);
    const std::size_t before = text_.size();
    appendUtf16(text_, text, length);
    for (const std::size_t index : openNested_)
        nestedValues_[index].append(text_, before);
}

void TextRunCollector::appendRepeated(char16_t unit, std::size_t count)
{
    reserveText(count);
    text_.append(count, unit);
    for (const std::size_t index : openNested_)
        nestedValues_[index].append(count, unit);
}

void TextRunCollector::onStartElement(void* self, const xmlChar* localName, const xmlChar*,
                                      const xmlChar* uri, int, const xmlChar**, int attributeCount,
                                      int, const xmlChar** attributes)
{
    auto* c = static_cast<TextRunCollector*>(self);
    c->guarded([&] { c->startElement(localName, uri, attributeCount, attributes); });
}

void TextRunCollector::onEndElement(void* self, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* c = static_cast<TextRunCollector*>(self);
    c->guarded([&] { c->endElement(); });
}

void TextRunCollector::onCharacters(void* self, const xmlChar* text, int length)
{
    auto* c = static_cast<TextRunCollector*>(self);
    c->guarded([&] { c->characters(text, static_cast<std::size_t>(length)); });
}

void TextRunCollector::onCdata(void* self, const xmlChar* text, int length)
{
    auto* c = static_cast<TextRunCollector*>(self);
    c->guarded([&] { c->cdata(text, static_cast<std::size_t>(length)); });
}

void TextRunCollector::onNodeBoundary(void* self, const xmlChar*, const xmlChar*)
{
    static_cast<TextRunCollector*>(self)->endTextNode();
}

void TextRunCollector::onComment(void* self, const xmlChar*)
{
    static_cast<TextRunCollector*>(self)->endTextNode();
}

void TextRunCollector::onInternalSubset(void* self, const xmlChar*, const xmlChar*, const xmlChar*)
{
    // Word never writes one; refusing it keeps entity expansion and external loads out entirely.
    static_cast<TextRunCollector*>(self)->fail(
        "the main document part has a document type declaration, which is not accepted");
}

void TextRunCollector::onError(void* self, xmlErrorPtr error)
{
    if (error == nullptr || error->level == XML_ERR_WARNING || error->level == XML_ERR_NONE)
        return;
    auto* c = static_cast<TextRunCollector*>(self);
    c->guarded([&] {
        c->fail("line " + std::to_string(error->line) + ": " + oneLine(error->message));
    });
}

const xmlSAXHandler& TextRunCollector::saxHandler()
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

} // namespace orvel::docx::detail
