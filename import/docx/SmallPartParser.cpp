// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmallPartParser.h"

#include "Failure.h"
#include "MarkupScanner.h"
#include "PackageArchive.h"
#include "QuietXml.h"
#include "TextDecoder.h"
#include "TextRunCollector.h"

#include <cstring>
#include <vector>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

namespace orvel::docx::detail {

namespace {

std::string_view view(const xmlChar* s)
{
    return s == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(s));
}

// The libxml2 side: its callbacks turned into MarkupHandler calls, under the collector's limits.
class Driver {
public:
    explicit Driver(MarkupHandler& handler) : handler_(handler) {}

    bool run(std::string_view utf8)
    {
        MarkupScanner scanner(TextRunCollector::maxAttributes);
        if (!scanner.scan(utf8.data(), utf8.size()))
            return false;
        const QuietXml quiet;
        xmlSAXHandler sax;
        std::memset(&sax, 0, sizeof sax);
        sax.initialized = XML_SAX2_MAGIC;
        sax.startElementNs = &onStart;
        sax.endElementNs = &onEnd;
        sax.characters = &onCharacters;
        sax.cdataBlock = &onCharacters;
        sax.internalSubset = &onInternalSubset;
        sax.serror = &onError;
        context_ = xmlCreatePushParserCtxt(&sax, this, nullptr, 0, nullptr);
        if (context_ == nullptr)
            return false;
        xmlSwitchEncoding(context_, XML_CHAR_ENCODING_UTF8);
        xmlCtxtUseOptions(context_, XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_HUGE);
        constexpr std::size_t piece = 1 << 16;
        bool ok = true;
        for (std::size_t at = 0; ok && at < utf8.size(); at += piece) {
            const std::size_t n = std::min(piece, utf8.size() - at);
            xmlParseChunk(context_, utf8.data() + at, static_cast<int>(n), 0);
            ok = !failed_ && context_->wellFormed;
        }
        if (ok)
            xmlParseChunk(context_, nullptr, 0, 1);
        ok = ok && !failed_ && context_->wellFormed && sawRoot_;
        xmlFreeParserCtxt(context_);
        context_ = nullptr;
        return ok;
    }

private:
    static Driver& self(void* p) { return *static_cast<Driver*>(p); }

    template <typename F> void guarded(F&& body) noexcept
    {
        if (failed_)
            return;
        try {
            body();
        } catch (...) {
            fail();
        }
    }

    void fail() noexcept
    {
        failed_ = true;
        if (context_ != nullptr)
            xmlStopParser(context_);
    }

    static void onStart(void* p, const xmlChar* localName, const xmlChar*, const xmlChar* uri,
                        int namespaceCount, const xmlChar**, int attributeCount, int,
                        const xmlChar** attributes)
    {
        Driver& d = self(p);
        d.guarded([&] {
            d.sawRoot_ = true;
            if (d.depth_.size() >= TextRunCollector::maxDepth ||
                std::size_t(attributeCount) + std::size_t(namespaceCount) >
                    TextRunCollector::maxAttributes) {
                d.fail();
                return;
            }
            d.namespaces_ += std::size_t(namespaceCount);
            if (d.namespaces_ > TextRunCollector::maxNamespaces) {
                d.fail();
                return;
            }
            d.depth_.push_back(static_cast<std::uint32_t>(namespaceCount));
            d.attributes_.clear();
            for (int i = 0; i < attributeCount; ++i) {
                const xmlChar** a = attributes + 5 * i;
                d.attributes_.push_back(
                    {view(a[2]), view(a[0]),
                     std::string_view(reinterpret_cast<const char*>(a[3]),
                                      static_cast<std::size_t>(a[4] - a[3]))});
            }
            d.handler_.start(view(uri), view(localName), d.attributes_.data(), d.attributes_.size());
        });
    }

    static void onEnd(void* p, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        Driver& d = self(p);
        d.guarded([&] {
            if (d.depth_.empty())
                return;
            d.namespaces_ -= d.depth_.back();
            d.depth_.pop_back();
            d.handler_.end();
        });
    }

    static void onCharacters(void* p, const xmlChar* text, int length)
    {
        Driver& d = self(p);
        d.guarded([&] {
            d.handler_.characters(std::string_view(reinterpret_cast<const char*>(text),
                                                   static_cast<std::size_t>(length)));
        });
    }

    static void onInternalSubset(void* p, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        // As for the main part: no document type declaration, so no entity is ever expanded.
        self(p).fail();
    }

    static void onError(void* p, xmlErrorPtr error)
    {
        if (error == nullptr || error->level == XML_ERR_WARNING || error->level == XML_ERR_NONE)
            return;
        if (error->code == XML_WAR_NS_URI || error->code == XML_WAR_NS_URI_RELATIVE)
            return;
        self(p).fail();
    }

    MarkupHandler& handler_;
    xmlParserCtxtPtr context_ = nullptr;
    std::vector<std::uint32_t> depth_; // namespace declarations of each open element
    std::size_t namespaces_ = 0;
    std::vector<MarkupAttribute> attributes_;
    bool failed_ = false;
    bool sawRoot_ = false;
};

} // namespace

bool SmallPartParser::parse(std::string_view utf8, MarkupHandler& handler)
{
    try {
        Driver driver(handler);
        return driver.run(utf8);
    } catch (...) {
        return false;
    }
}

std::string SmallPartParser::read(const PackageArchive& package, const char* name)
{
    const auto index = package.find(name);
    if (!index)
        throw Failure(std::string(name) + " is missing");
    TextDecoder decoder;
    std::string utf8;
    package.read(*index, name, [&](const std::uint8_t* data, std::size_t size) {
        decoder.decode(data, size, utf8);
        if (utf8.size() > maxPartSize)
            throw Failure(std::string(name) + " is larger than " + std::to_string(maxPartSize) +
                          " bytes");
        return true;
    });
    decoder.finish(utf8);
    return utf8;
}

} // namespace orvel::docx::detail
