// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docx/DocxText.h"
#include "FormatSettings.h"
#include "LineShaper.h"
#include "ParagraphInfo.h"
#include "StyleSheet.h"
#include "TextSink.h"

#include <cstddef>
#include <string>
#include <vector>

namespace orvel::docx::detail {

// Builds paragraphs of formatted runs from the readable form: a paragraph ends where the readable
// text ends a line, so that its paragraphs are exactly the readable text's lines (list labels and
// table rows laid out the same way). Each piece of text takes the format of the run it is in,
// settled against the style sheet, and a heading's text is bold; the text is cleaned as the
// readable text is, and run lengths count what is left.
class FormattedTextBuilder final : public TextSink {
public:
    // A builder that settles formats against styles and numbers lists with numbering (null for
    // none); both must outlive it.
    explicit FormattedTextBuilder(const StyleSheet& styles, ListNumbering* numbering = nullptr)
        : styles_(styles), shaper_(*this, &styles, numbering)
    {
    }

    unsigned interests() const override { return RunProperties | ParagraphProperties; }
    void text(const char* utf8, std::size_t size) override;
    void tab() override;
    void lineBreak() override;
    void paragraphStart() override;
    void paragraphEnd() override;
    void runStart() override;
    void runEnd() override;
    void runProperty(std::string_view name, const char* value) override;
    void paragraphStyle(const char* id) override;
    void paragraphProperty(std::string_view name, std::string_view value) override;
    void tableStart() override { shaper_.tableStart(); }
    void tableEnd() override { shaper_.tableEnd(); }
    void rowStart() override { shaper_.rowStart(); }
    void rowEnd() override { shaper_.rowEnd(); }
    void rowRemoved() override { shaper_.rowRemoved(); }
    void cellStart() override { shaper_.cellStart(); }
    void cellEnd() override { shaper_.cellEnd(); }
    void cellProperty(std::string_view name, std::string_view value) override
    {
        shaper_.cellProperty(name, value);
    }

    // The shaper's output.
    void put(std::string_view utf8) { append(utf8.data(), utf8.size()); }
    void endLine();

    // The paragraphs, the last one included when text followed the last paragraph's end.
    std::vector<FormattedParagraph> take();

private:
    struct OpenRun {
        std::size_t paragraphDepth; // how many paragraphs were open when it began
        FormatSettings own;
        std::string style;
        bool hasStyle = false;
    };

    void append(const char* utf8, std::size_t size);
    RunFormat currentFormat();
    void closeRun();

    const StyleSheet& styles_;
    LineShaper<FormattedTextBuilder> shaper_;
    std::vector<ParagraphInfo> paragraphs_;
    std::vector<OpenRun> runs_;
    bool formatKnown_ = false;
    RunFormat format_;

    std::vector<FormattedParagraph> done_;
    FormattedParagraph current_;
    std::size_t runBegin_ = 0; // where the text in format_ began in current_.text
};

} // namespace orvel::docx::detail
