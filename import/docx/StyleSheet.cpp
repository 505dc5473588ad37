// SPDX-License-Identifier: GPL-3.0-or-later
#include "StyleSheet.h"

#include "PackageArchive.h"
#include "MarkupScanner.h"
#include "QuietXml.h"
#include "TextDecoder.h"

#include <cstring>
#include <vector>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

namespace orvel::docx::detail {

namespace {

constexpr const char* stylesPartName = "word/styles.xml";
constexpr const char* transitionalNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* strictNamespace = "http://purl.oclc.org/ooxml/wordprocessingml/main";

const FormatSettings noSettings;
const ParagraphSettings noParagraphSettings;

std::optional<int> numberOf(const std::string& text)
{
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size())
            return value;
    } catch (...) {
    }
    return std::nullopt;
}

bool isWord(const xmlChar* uri)
{
    if (uri == nullptr)
        return false;
    const char* u = reinterpret_cast<const char*>(uri);
    return std::strcmp(u, transitionalNamespace) == 0 || std::strcmp(u, strictNamespace) == 0;
}

bool onValue(const std::string& v) { return v == "1" || v == "true" || v == "on"; }

// A part that turns out to be unusable: the sheet is dropped, the document read without it.
struct Unusable {};

} // namespace

// Reads a styles part through libxml2's SAX2 parser, keeping only what StyleSheet holds.
class StyleSheetParser {
public:
    explicit StyleSheetParser(StyleSheet& sheet) : sheet_(sheet) {}

    // Parses the whole part; false when it is not usable.
    bool parse(std::string_view utf8)
    {
        if (!scanner_.scan(utf8.data(), utf8.size()))
            return false;
        const QuietXml quiet;
        xmlSAXHandler handler;
        std::memset(&handler, 0, sizeof handler);
        handler.initialized = XML_SAX2_MAGIC;
        handler.startElementNs = &onStart;
        handler.endElementNs = &onEnd;
        handler.internalSubset = &onInternalSubset;
        handler.serror = &onError;
        xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr);
        bool ok = context != nullptr;
        if (ok) {
            context_ = context;
            // The decoder has made the part UTF-8 already; nothing is loaded from outside.
            xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);
            xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_IGNORE_ENC);
            constexpr std::size_t piece = 1 << 20;
            for (std::size_t at = 0; ok && at < utf8.size(); at += piece) {
                const std::size_t n = std::min(piece, utf8.size() - at);
                xmlParseChunk(context, utf8.data() + at, static_cast<int>(n), 0);
                ok = !failed_ && context->wellFormed;
            }
            if (ok)
                xmlParseChunk(context, nullptr, 0, 1);
            ok = ok && !failed_ && context->wellFormed && sawRoot_;
            xmlFreeParserCtxt(context);
        }
        return ok;
    }

private:
    // Where an open element stands, as far as the sheet cares.
    enum class Place : std::uint8_t {
        Other, DocDefaults, RunDefaults, DefaultProperties, Style, StyleProperties,
        StyleParagraph, StyleNumbering
    };

    static StyleSheetParser& self(void* p) { return *static_cast<StyleSheetParser*>(p); }

    static void onStart(void* p, const xmlChar* localName, const xmlChar*, const xmlChar* uri, int,
                        const xmlChar**, int attributeCount, int, const xmlChar** attributes)
    {
        StyleSheetParser& s = self(p);
        if (s.failed_)
            return;
        try {
            s.start(localName, uri, attributeCount, attributes);
        } catch (...) {
            s.fail();
        }
    }

    static void onEnd(void* p, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        StyleSheetParser& s = self(p);
        if (!s.places_.empty())
            s.places_.pop_back();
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

    void fail()
    {
        failed_ = true;
        if (context_ != nullptr)
            xmlStopParser(context_);
    }

    // The value of the WordprocessingML attribute name, or null.
    static const std::string* attribute(int count, const xmlChar** attributes, std::string_view name,
                                        std::string& out)
    {
        for (int i = 0; i < count; ++i) {
            const xmlChar** a = attributes + 5 * i;
            if (name != reinterpret_cast<const char*>(a[0]) || !isWord(a[2]))
                continue;
            out.assign(reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3]));
            return &out;
        }
        return nullptr;
    }

    void start(const xmlChar* localName, const xmlChar* uri, int count, const xmlChar** attributes)
    {
        sawRoot_ = true;
        const Place parent = places_.empty() ? Place::Other : places_.back();
        Place place = Place::Other;
        if (isWord(uri)) {
            const std::string_view name(reinterpret_cast<const char*>(localName));
            std::string value;
            if (places_.size() == 1 && name == "docDefaults") {
                place = Place::DocDefaults;
            } else if (parent == Place::DocDefaults && name == "rPrDefault") {
                place = Place::RunDefaults;
            } else if (parent == Place::RunDefaults && name == "rPr") {
                place = Place::DefaultProperties;
            } else if (parent == Place::DefaultProperties) {
                sheet_.defaults_.read(name, attribute(count, attributes, "val", value) ? value.c_str() : nullptr);
            } else if (places_.size() == 1 && name == "style") {
                place = Place::Style;
                startStyle(count, attributes);
            } else if (parent == Place::Style && style_ != nullptr && name == "basedOn") {
                if (attribute(count, attributes, "val", value))
                    style_->basedOn = value;
            } else if (parent == Place::Style && style_ != nullptr && name == "name") {
                if (attribute(count, attributes, "val", value))
                    style_->paragraph.name = value;
            } else if (parent == Place::Style && name == "pPr") {
                place = Place::StyleParagraph;
            } else if (parent == Place::StyleParagraph && style_ != nullptr && name == "outlineLvl") {
                if (attribute(count, attributes, "val", value))
                    style_->paragraph.outlineLevel = numberOf(value);
            } else if (parent == Place::StyleParagraph && name == "numPr") {
                place = Place::StyleNumbering;
            } else if (parent == Place::StyleNumbering && style_ != nullptr &&
                       (name == "numId" || name == "ilvl")) {
                if (attribute(count, attributes, "val", value))
                    (name == "numId" ? style_->paragraph.numId : style_->paragraph.ilvl) = numberOf(value);
            } else if (parent == Place::Style && name == "rPr") {
                place = Place::StyleProperties;
            } else if (parent == Place::StyleProperties && style_ != nullptr) {
                style_->own.read(name, attribute(count, attributes, "val", value) ? value.c_str() : nullptr);
            }
        }
        places_.push_back(place);
    }

    void startStyle(int count, const xmlChar** attributes)
    {
        style_ = nullptr;
        std::string id;
        std::string type;
        std::string isDefault;
        if (!attribute(count, attributes, "styleId", id))
            return;
        attribute(count, attributes, "type", type);
        // Table and numbering styles format nothing a run of text keeps.
        if (type != "paragraph" && type != "character")
            return;
        // A second definition of one id replaces the first, as the last word wins in Word.
        style_ = &(sheet_.styles_[id] = StyleSheet::Style{});
        if (attribute(count, attributes, "default", isDefault) && onValue(isDefault)) {
            std::string& slot = type == "paragraph" ? sheet_.defaultParagraphStyle_ : sheet_.defaultCharacterStyle_;
            if (slot.empty())
                slot = id;
        }
    }

    StyleSheet& sheet_;
    MarkupScanner scanner_{1000};
    xmlParserCtxtPtr context_ = nullptr;
    std::vector<Place> places_;
    StyleSheet::Style* style_ = nullptr;
    bool failed_ = false;
    bool sawRoot_ = false;
};

StyleSheet StyleSheet::fromXml(std::string_view utf8) noexcept
{
    try {
        StyleSheet sheet;
        StyleSheetParser parser(sheet);
        if (!parser.parse(utf8))
            return {};
        sheet.resolveChains();
        sheet.defaultParagraph_ = sheet.paragraphSettings(nullptr);
        sheet.defaultParagraphFormat_ = sheet.style(nullptr, sheet.defaultParagraphStyle_);
        sheet.defaultCharacterFormat_ = sheet.style(nullptr, sheet.defaultCharacterStyle_);
        return sheet;
    } catch (...) {
        return {};
    }
}

StyleSheet StyleSheet::fromPackage(const PackageArchive& package) noexcept
{
    try {
        const auto index = package.find(stylesPartName);
        if (!index)
            return {};
        TextDecoder decoder;
        std::string utf8;
        package.read(*index, stylesPartName, [&](const std::uint8_t* data, std::size_t size) {
            decoder.decode(data, size, utf8);
            if (utf8.size() > maxPartSize)
                throw Unusable();
            return true;
        });
        decoder.finish(utf8);
        return fromXml(utf8);
    } catch (...) {
        // A damaged or duplicated styles entry, or one too large: the text is still worth having.
        return {};
    }
}

void StyleSheet::resolveChains()
{
    for (auto& [id, style] : styles_) {
        style.chain = style.own;
        style.paragraphChain = style.paragraph;
        const Style* at = &style;
        for (std::size_t step = 0; step < maxChain && !at->basedOn.empty(); ++step) {
            const auto next = styles_.find(at->basedOn);
            if (next == styles_.end() || &next->second == &style)
                break;
            at = &next->second;
            style.chain.fillFrom(at->own);
            ParagraphSettings& p = style.paragraphChain;
            if (!p.outlineLevel)
                p.outlineLevel = at->paragraph.outlineLevel;
            if (!p.numId)
                p.numId = at->paragraph.numId;
            if (!p.ilvl)
                p.ilvl = at->paragraph.ilvl;
        }
        numbersAnyStyle_ = numbersAnyStyle_ || style.paragraphChain.numId.has_value();
    }
}

const FormatSettings& StyleSheet::style(const char* id, const std::string& fallback) const
{
    if (id != nullptr) {
        const auto found = styles_.find(id);
        if (found != styles_.end())
            return found->second.chain;
    }
    if (!fallback.empty()) {
        const auto found = styles_.find(fallback);
        if (found != styles_.end())
            return found->second.chain;
    }
    return noSettings;
}

const ParagraphSettings& StyleSheet::paragraphSettings(const char* id) const
{
    if (id == nullptr && !defaultParagraph_.name.empty())
        return defaultParagraph_;
    for (const char* name : {id, defaultParagraphStyle_.empty() ? nullptr : defaultParagraphStyle_.c_str()}) {
        if (name == nullptr)
            continue;
        const auto found = styles_.find(name);
        if (found != styles_.end())
            return found->second.paragraphChain;
    }
    return noParagraphSettings;
}

const FormatSettings& StyleSheet::paragraphStyle(const char* id) const
{
    return id == nullptr ? defaultParagraphFormat_ : style(id, defaultParagraphStyle_);
}

const FormatSettings& StyleSheet::characterStyle(const char* id) const
{
    return id == nullptr ? defaultCharacterFormat_ : style(id, defaultCharacterStyle_);
}

} // namespace orvel::docx::detail
