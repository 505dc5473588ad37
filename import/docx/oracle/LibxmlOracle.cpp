// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibxmlOracle.h"

#include "import/docx/XmlTokenizer.h"
#include "import/docx/oracle/LibxmlTextCollector.h"
#include "import/docx/oracle/MarkupScanner.h"
#include "import/docx/oracle/MarkupTrace.h"
#include "import/docx/oracle/QuietXml.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

namespace orvel::docx::oracle {

namespace {

// Reads one UTF-8 document with two parsers so that their results can be set side by side. One
// path drives libxml2 through SAX callbacks and the other feeds the project's own tokenizer; both
// record their events in a MarkupTrace and return them in a Verdict with the outcome and the
// error. A third path runs libxml2 behind a scanner that must pass the bytes first, and sends text
// to a sink. On the callback path, a Reader reached through the parser context carries the trace
// and the refusal between calls.
std::string_view view(const xmlChar* s)
{
    return s == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(s));
}

struct Reader {
    MarkupTrace trace;
    bool refused = false;
    std::string error;
    std::vector<detail::MarkupAttribute> attributes;
    std::vector<std::string> values;

    // The callbacks receive the parser context itself, so this relies on userData and _private
    // both being set before the first chunk is parsed.
    static Reader& self(void* p) { return *static_cast<Reader*>(static_cast<xmlParserCtxtPtr>(p)->_private); }

    // Without entity substitution libxml2 hands every '&' of a value (and so of a namespace name)
    // over as "&#38;", to be read again; the value itself holds '&', so the escape is undone here.
    static std::string unescaped(std::string value)
    {
        // The search resumes after the '&' just restored, so each escape is undone once:
        // "&#38;#38;" becomes "&#38;" and stays so.
        for (std::size_t at = 0; (at = value.find("&#38;", at)) != std::string::npos; ++at)
            value.replace(at, 5, "&");
        return value;
    }

    static void onStart(void* p, const xmlChar* localName, const xmlChar*, const xmlChar* uri, int,
                        const xmlChar**, int count, int, const xmlChar** a)
    {
        Reader& r = self(p);
        r.attributes.clear();
        r.values.clear();
        // Two strings per attribute and one for the element's namespace: 3 attributes need 7.
        // Without the reservation a later push_back could move the strings and leave attributeUri
        // dangling.
        r.values.reserve(2 * static_cast<std::size_t>(count) + 1);
        // libxml2 passes five pointers per attribute: local name, prefix, namespace, value start
        // and value end. The value is not null-terminated, so its length comes from the last two.
        for (int i = 0; i < count; ++i, a += 5) {
            r.values.push_back(unescaped(std::string(view(a[2]))));
            const std::string& attributeUri = r.values.back();
            r.values.push_back(unescaped(
                std::string(reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3]))));
            r.attributes.push_back({attributeUri, view(a[0]), r.values.back()});
        }
        r.values.push_back(unescaped(std::string(view(uri))));
        r.trace.start(r.values.back(), view(localName), r.attributes.data(), r.attributes.size());
    }
    static void onEnd(void* p, const xmlChar*, const xmlChar*, const xmlChar*) { self(p).trace.end(); }
    static void onCharacters(void* p, const xmlChar* text, int length)
    {
        self(p).trace.characters({reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)});
    }
    static void onCdata(void* p, const xmlChar* text, int length)
    {
        self(p).trace.cdata({reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)});
    }
    static void onComment(void* p, const xmlChar*) { self(p).trace.boundary(); }
    static void onInstruction(void* p, const xmlChar*, const xmlChar*) { self(p).trace.boundary(); }
    static void onInternalSubset(void* p, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        // Setting the flag before stopping ends the feeding loop and keeps this message from being
        // replaced by an error reported later.
        self(p).refused = true;
        self(p).error = "a document type declaration";
        xmlStopParser(static_cast<xmlParserCtxtPtr>(p));
    }
    static void onError(void* p, xmlErrorPtr e)
    {
        if (e == nullptr || e->level == XML_ERR_WARNING || e->level == XML_ERR_NONE)
            return;
        // Complaints about the form of a namespace URI do not count as a refusal, whatever their
        // level.
        if (e->code == XML_WAR_NS_URI || e->code == XML_WAR_NS_URI_RELATIVE)
            return;
        Reader& r = *static_cast<Reader*>(static_cast<xmlParserCtxtPtr>(p)->_private);
        // The first error is kept, as later ones may only follow from it.
        if (!r.refused)
            r.error = e->message != nullptr ? e->message : "";
        r.refused = true;
    }
};

} // namespace

Verdict libxml2Verdict(std::string_view utf8)
{
    const QuietXml quiet;
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &Reader::onStart;
    sax.endElementNs = &Reader::onEnd;
    sax.characters = &Reader::onCharacters;
    // Whitespace that libxml2 may class as ignorable is recorded like other text.
    sax.ignorableWhitespace = &Reader::onCharacters;
    sax.cdataBlock = &Reader::onCdata;
    sax.comment = &Reader::onComment;
    sax.processingInstruction = &Reader::onInstruction;
    sax.internalSubset = &Reader::onInternalSubset;
    sax.serror = &Reader::onError;
    Reader reader;
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
    context->_private = &reader;
    context->userData = context;
    xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);
    // The bytes are already UTF-8, so an encoding named in the XML declaration must not switch the
    // decoder.
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_HUGE);
    constexpr std::size_t piece = 1 << 16;
    // 150000 bytes go in as 65536, 65536 and 18928, so the cast to int cannot overflow.
    for (std::size_t at = 0; !reader.refused && at < utf8.size(); at += piece)
        xmlParseChunk(context, utf8.data() + at, static_cast<int>(std::min(piece, utf8.size() - at)), 0);
    // The empty last chunk marks the end of input, which is when an unclosed root is reported.
    if (!reader.refused)
        xmlParseChunk(context, nullptr, 0, 1);
    Verdict v;
    // Both tests are needed: namespace errors reach onError but leave wellFormed set.
    v.wellFormed = !reader.refused && context->wellFormed != 0;
    v.error = reader.error;
    v.events = reader.trace.take();
    xmlFreeParserCtxt(context);
    return v;
}

Verdict tokenizerVerdict(std::string_view utf8, std::size_t piece)
{
    MarkupTrace trace;
    detail::XmlTokenizer tokenizer(trace);
    // Zero means the whole document in one piece, with a step of at least 1.
    if (piece == 0)
        piece = std::max<std::size_t>(utf8.size(), 1);
    bool ok = true;
    for (std::size_t at = 0; ok && at < utf8.size(); at += piece)
        ok = tokenizer.push(utf8.data() + at, std::min(piece, utf8.size() - at));
    ok = ok && tokenizer.finish();
    Verdict v;
    v.wellFormed = ok;
    v.error = tokenizer.error();
    v.events = trace.take();
    return v;
}

TextOutcome libxml2Text(std::string_view utf8, detail::TextSink& sink, TextForm form, ChangeView view,
                        std::size_t piece, std::size_t textLimit)
{
    constexpr std::size_t scanned = 1 << 16;
    MarkupScanner scanner(LibxmlTextCollector::maxAttributes);
    LibxmlTextCollector collector(sink, form, textLimit, view);
    TextOutcome outcome;
    if (piece == 0) {
        // As the main part was read: the scanner passes each piece before libxml2 may pull it,
        // and a refused piece ends the input there.
        std::size_t at = 0;
        // Bytes from at up to passed have been scanned but not yet handed to the parser.
        std::size_t passed = 0;
        bool refused = false;
        const LibxmlTextCollector::Source source = [&](char* buffer, std::size_t capacity) {
            // The next window is scanned only once the last is used up. With 100000 bytes and a
            // capacity of 4096, the first call scans 65536 and the seventeenth the remaining
            // 34464.
            if (at == passed && !refused && passed < utf8.size()) {
                const std::size_t n = std::min(scanned, utf8.size() - passed);
                if (scanner.scan(utf8.data() + passed, n))
                    passed += n;
                else
                    refused = true;
            }
            const std::size_t n = std::min(capacity, passed - at);
            std::memcpy(buffer, utf8.data() + at, n);
            at += n;
            return n;
        };
        outcome.accepted = collector.parse(source);
        // A refusal happens only with at equal to passed, and neither moves afterwards, so the
        // scanner's reason wins even if the collector accepted the shortened input.
        if (refused && (outcome.accepted || at == passed)) {
            outcome.accepted = false;
            outcome.error = scanner.error();
            return outcome;
        }
        outcome.error = collector.error();
        return outcome;
    }
    // As the other parts were read: scanner and parser piece by piece.
    bool ok = true;
    for (std::size_t at = 0; ok && at < utf8.size(); at += piece) {
        const std::size_t n = std::min(piece, utf8.size() - at);
        // Each piece is scanned before the collector sees it, so the scanner's error takes
        // precedence for that piece.
        if (!scanner.scan(utf8.data() + at, n)) {
            outcome.error = scanner.error();
            return outcome;
        }
        ok = collector.push(utf8.data() + at, n);
    }
    outcome.accepted = ok && collector.finish();
    outcome.error = collector.error();
    return outcome;
}

} // namespace orvel::docx::oracle
