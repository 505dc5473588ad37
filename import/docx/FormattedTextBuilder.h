// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docx/DocxText.h"
#include "FormatSettings.h"
#include "StyleSheet.h"
#include "TextSink.h"

#include <cstddef>
#include <string>
#include <vector>

namespace orvel::docx::detail {

// Builds paragraphs of formatted runs from the readable form: a paragraph ends where the readable
// text has a paragraph's LF, so that its paragraphs are exactly the readable text's lines. Each
// piece of text takes the format of the run it is in, settled against the style sheet; the text is
// cleaned as the readable text is, and run lengths count what is left.
class FormattedTextBuilder final : public TextSink {
public:
    // A builder that settles formats against styles, which must outlive it.
    explicit FormattedTextBuilder(const StyleSheet& styles) : styles_(styles) {}

    bool wantsProperties() const override { return true; }
    void text(const char* utf8, std::size_t size) override;
    void tab() override;
    void lineBreak() override;
    void paragraphStart() override;
    void paragraphEnd() override;
    void runStart() override;
    void runEnd() override;
    void runProperty(std::string_view name, const char* value) override;
    void paragraphStyle(const char* id) override;

    // The paragraphs, the last one included when text followed the last paragraph's end.
    std::vector<FormattedParagraph> take();

private:
    struct OpenRun {
        std::size_t paragraphDepth; // how many paragraphs were open when it began
        FormatSettings own;
        std::string style;
        bool hasStyle = false;
    };
    struct OpenParagraph {
        std::string style;
        bool hasStyle = false;
    };

    void append(const char* utf8, std::size_t size);
    RunFormat currentFormat();
    void closeRun();

    const StyleSheet& styles_;
    std::vector<OpenParagraph> paragraphs_;
    std::vector<OpenRun> runs_;
    bool formatKnown_ = false;
    RunFormat format_;

    std::vector<FormattedParagraph> done_;
    FormattedParagraph current_;
    std::size_t runBegin_ = 0; // where the text in format_ began in current_.text
};

} // namespace orvel::docx::detail
