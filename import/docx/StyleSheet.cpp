// SPDX-License-Identifier: GPL-3.0-or-later
#include "StyleSheet.h"

#include "MarkupHandler.h"
#include "PackageArchive.h"
#include "SmallPartParser.h"

#include <vector>

namespace orvel::docx::detail {

namespace {

constexpr const char* stylesPartName = "word/styles.xml";
constexpr std::string_view transitionalNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view strictNamespace = "http://purl.oclc.org/ooxml/wordprocessingml/main";

// Shared empty answers: the lookups return references, so they need objects that outlive the call.
const FormatSettings noSettings;
const ParagraphSettings noParagraphSettings;

// Accepts a value only when stoi used the whole text: "12" gives 12, while "12pt", an empty text
// and a number too large for int give none.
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

bool isWord(std::string_view uri) { return uri == transitionalNamespace || uri == strictNamespace; }

// Compares exactly, so other spellings, such as "True", count as off.
bool onValue(const std::string& v) { return v == "1" || v == "true" || v == "on"; }

} // namespace

// Reads a styles part, keeping only what StyleSheet holds; driven by whichever parser reads it.
class StyleSheetParser final : public MarkupHandler {
public:
    // Keeps a reference to the sheet and writes into it during the parse, so the sheet must
    // outlive the parser.
    explicit StyleSheetParser(StyleSheet& sheet) : sheet_(sheet) {}

    // Parses the whole part with the small parts' rules; false when it is not usable.
    bool parse(std::string_view utf8) { return SmallPartParser::parse(utf8, *this); }

    // Reduces the namespace to a yes or no, so the transitional and strict forms share one path
    // below.
    void start(std::string_view uri, std::string_view name, const MarkupAttribute* attributes,
               std::size_t count) override
    {
        start(name, isWord(uri), attributes, count);
    }
    // Matches the one push that start makes for each element.
    void end() override
    {
        if (!places_.empty())
            places_.pop_back();
    }

private:
    // Where an open element stands, as far as the sheet cares.
    enum class Place : std::uint8_t {
        Other, DocDefaults, RunDefaults, DefaultProperties, Style, StyleProperties,
        StyleParagraph, StyleNumbering
    };

    // The value of the WordprocessingML attribute name, or null.
    static const std::string* attribute(std::size_t count, const MarkupAttribute* attributes,
                                        std::string_view name, std::string& out)
    {
        // Null data, not emptiness, is the test for a missing attribute.
        const std::string_view value = find(attributes, count, name, isWord);
        if (value.data() == nullptr)
            return nullptr;
        out.assign(value);
        return &out;
    }

    // Decides from the parent's place and the element's name what to store, then pushes the
    // element's own place. Elements that are not recognized become Other, so nothing below them is
    // mistaken for a setting of a style.
    void start(std::string_view name, bool word, const MarkupAttribute* attributes, std::size_t count)
    {
        const Place parent = places_.empty() ? Place::Other : places_.back();
        Place place = Place::Other;
        if (word) {
            std::string value;
            // One open element means a child of the root; the same name deeper down is ignored.
            if (places_.size() == 1 && name == "docDefaults") {
                place = Place::DocDefaults;
            } else if (parent == Place::DocDefaults && name == "rPrDefault") {
                place = Place::RunDefaults;
            } else if (parent == Place::RunDefaults && name == "rPr") {
                place = Place::DefaultProperties;
            } else if (parent == Place::DefaultProperties) {
                // Null tells read that the element had no value, as distinct from any text it
                // could have had.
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
                // Needs no style_ test, as it only marks the place; the branches that write
                // through style_ test it.
                place = Place::StyleParagraph;
            } else if (parent == Place::StyleParagraph && style_ != nullptr && name == "outlineLvl") {
                if (attribute(count, attributes, "val", value))
                    style_->paragraph.outlineLevel = numberOf(value);
            } else if (parent == Place::StyleParagraph && name == "numPr") {
                place = Place::StyleNumbering;
            } else if (parent == Place::StyleNumbering && style_ != nullptr &&
                       (name == "numId" || name == "ilvl")) {
                // Text that is no number leaves the setting unset, so resolveChains can still take
                // it from a base style.
                if (attribute(count, attributes, "val", value))
                    (name == "numId" ? style_->paragraph.numId : style_->paragraph.ilvl) = numberOf(value);
            } else if (parent == Place::Style && name == "rPr") {
                place = Place::StyleProperties;
            } else if (parent == Place::StyleProperties && style_ != nullptr) {
                style_->own.read(name, attribute(count, attributes, "val", value) ? value.c_str() : nullptr);
            }
        }
        // Pushed for foreign elements too: end pops without looking, and the size of the stack
        // serves as the depth.
        places_.push_back(place);
    }

    // Points style_ at the entry that the following child elements fill in.
    void startStyle(std::size_t count, const MarkupAttribute* attributes)
    {
        // Cleared first, because a skipped style still opens a Style place; its children would
        // otherwise be written into the style before it.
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
        // The first style marked as default keeps the slot for its type; later ones do not replace
        // it.
        if (attribute(count, attributes, "default", isDefault) && onValue(isDefault)) {
            std::string& slot = type == "paragraph" ? sheet_.defaultParagraphStyle_ : sheet_.defaultCharacterStyle_;
            if (slot.empty())
                slot = id;
        }
    }

    StyleSheet& sheet_;
    std::vector<Place> places_;
    // The style being filled, owned by the sheet; null while inside a skipped one.
    StyleSheet::Style* style_ = nullptr;
};

// All or nothing: when parsing fails or anything throws, what was read so far is dropped and an
// empty sheet returned.
StyleSheet StyleSheet::fromXml(std::string_view utf8) noexcept
{
    try {
        StyleSheet sheet;
        StyleSheetParser parser(sheet);
        if (!parser.parse(utf8))
            return {};
        // Must come before the lookups below, which return the resolved chains and not the styles'
        // own settings.
        sheet.resolveChains();
        // The defaults are looked up once and kept, as text without a style of its own asks for
        // them by passing null. On this first call defaultParagraph_ has no name yet, so
        // paragraphSettings does the real lookup.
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
        // The styles part is optional, and read would throw for a missing one.
        if (!package.find(stylesPartName))
            return {};
        return fromXml(SmallPartParser::read(package, stylesPartName));
    } catch (...) {
        // A damaged or duplicated styles entry, or one too large: the text is still worth having.
        return {};
    }
}

// Gives each style its final settings: its own first, then, for those still unset, the nearest
// style it is based on. With C based on B and B on A, C takes from B before A. The document
// defaults are not mixed in.
void StyleSheet::resolveChains()
{
    for (auto& [id, style] : styles_) {
        style.chain = style.own;
        style.paragraphChain = style.paragraph;
        const Style* at = &style;
        // The step bound ends loops that do not pass through the starting style, such as A based
        // on B with B and C based on each other.
        for (std::size_t step = 0; step < maxChain && !at->basedOn.empty(); ++step) {
            // A base that is not defined ends the walk, and so does coming back to the starting
            // style.
            const auto next = styles_.find(at->basedOn);
            if (next == styles_.end() || &next->second == &style)
                break;
            at = &next->second;
            // Reads the base's own settings, not its chain, so the result does not depend on the
            // order in which the styles are visited.
            style.chain.fillFrom(at->own);
            ParagraphSettings& p = style.paragraphChain;
            // Only unset values are filled, so an explicit 0 in the derived style holds against
            // its base. The name is not inherited.
            if (!p.outlineLevel)
                p.outlineLevel = at->paragraph.outlineLevel;
            if (!p.numId)
                p.numId = at->paragraph.numId;
            if (!p.ilvl)
                p.ilvl = at->paragraph.ilvl;
        }
        // Looks at the resolved chain, so a number inherited from a base counts.
        // ParagraphInfo::nextLabel relies on this to skip the style lookup.
        numbersAnyStyle_ = numbersAnyStyle_ || style.paragraphChain.numId.has_value();
    }
}

// Tries the id, then the fallback, then gives empty settings; an id without a definition is thus
// treated like the default style.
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
    // The name doubles as the sign that the kept copy is filled. A default style without a name
    // goes through the lookup below each time, with the same result.
    if (id == nullptr && !defaultParagraph_.name.empty())
        return defaultParagraph_;
    // The style asked for comes first, then the default paragraph style; a null entry stands for
    // one that is not there.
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
    // Null takes the copy made by fromXml, which saves a lookup; an unknown id still falls back to
    // the default style by name.
    return id == nullptr ? defaultParagraphFormat_ : style(id, defaultParagraphStyle_);
}

const FormatSettings& StyleSheet::characterStyle(const char* id) const
{
    // Works as paragraphStyle does, but with the default character style, so an unknown id never
    // takes on paragraph formatting.
    return id == nullptr ? defaultCharacterFormat_ : style(id, defaultCharacterStyle_);
}

} // namespace orvel::docx::detail
