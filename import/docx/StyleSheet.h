// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FormatSettings.h"
#include "SmallPartParser.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvel::docx::detail {

class PackageArchive;

// What a paragraph style gives a paragraph beyond run formats, through its w:basedOn chain.
struct ParagraphSettings {
    std::string name;                 // w:name, the style's own (never inherited)
    std::optional<int> outlineLevel;  // w:pPr/w:outlineLvl: 0 for a first-level heading
    std::optional<int> numId;         // w:pPr/w:numPr
    std::optional<int> ilvl;
};

// The formatting that a document's styles part ("word/styles.xml") gives: the document defaults
// and each style's settings, already followed through its w:basedOn chain. Only the four formats
// of FormatSettings are kept. A sheet never fails: a missing, damaged or refused part is an empty
// sheet, so that the document is read without style formatting. The part is read with the small
// parts' rules (SmallPartParser), whichever parser drives them.
class StyleSheet {
public:
    // Most bytes of decoded markup a styles part may have; larger ones are not read (Word's own
    // are well under a megabyte).
    static constexpr std::size_t maxPartSize = SmallPartParser::maxPartSize;
    // Longest w:basedOn chain followed; a longer one, or a loop, is cut there.
    static constexpr std::size_t maxChain = 64;

    // The sheet of the package's "word/styles.xml"; empty when there is none or it cannot be read.
    static StyleSheet fromPackage(const PackageArchive& package) noexcept;
    // The sheet of a styles part given as UTF-8 markup; empty unless it is well-formed XML with no
    // document type declaration.
    static StyleSheet fromXml(std::string_view utf8) noexcept;

    // The settings of the style with that w:styleId through its chain; null or an unknown id gives
    // the default style of that kind (w:default), when there is one, else nothing.
    const FormatSettings& paragraphStyle(const char* id) const;
    const FormatSettings& characterStyle(const char* id) const;
    // The paragraph settings of the paragraph style with that id, as paragraphStyle() finds it.
    const ParagraphSettings& paragraphSettings(const char* id) const;
    // Whether any paragraph style puts its paragraphs in a list.
    bool numbersAnyStyle() const { return numbersAnyStyle_; }
    // The document defaults (w:docDefaults/w:rPrDefault).
    const FormatSettings& defaults() const { return defaults_; }

private:
    friend class StyleSheetParser;

    struct Style {
        std::string basedOn;
        FormatSettings own;
        FormatSettings chain; // own, then what the styles it is based on add
        ParagraphSettings paragraph;      // own
        ParagraphSettings paragraphChain; // own, then what the chain adds
    };

    const FormatSettings& style(const char* id, const std::string& fallback) const;
    void resolveChains();

    std::unordered_map<std::string, Style> styles_;
    std::string defaultParagraphStyle_;
    std::string defaultCharacterStyle_;
    FormatSettings defaults_;
    bool numbersAnyStyle_ = false;
    // What a paragraph or run without a style of its own takes: looked up once, as most take it.
    ParagraphSettings defaultParagraph_;
    FormatSettings defaultParagraphFormat_;
    FormatSettings defaultCharacterFormat_;
};

} // namespace orvel::docx::detail
