// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FormatSettings.h"
#include "ListNumbering.h"
#include "ParagraphInfo.h"
#include "PartReferences.h"
#include "StyleSheet.h"
#include "TextSink.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::docx::detail {

// Writes the readable form of a part as the items of a JSON array, each as soon as it is complete,
// so that nothing but the open paragraphs is held: {"type": "paragraph", "style", "heading",
// "list", "text", "runs"} or {"type": "table", "rows": [{"cells": [{"paragraphs": [...]}]}]}.
// Texts are cleaned as the readable text is; the output is valid JSON in UTF-8 once the caller
// has put the array's brackets around it. With a writer, out is handed to it (and emptied) whenever
// a paragraph or a table closes with at least outputChunk bytes in it, so that it stays bounded.
class JsonBuilder final : public TextSink {
public:
    // A builder that appends to out; styles, numbering, references and writer (all may be null)
    // must outlive it.
    JsonBuilder(std::string& out, const StyleSheet* styles, ListNumbering* numbering,
                PartReferences* references, TextWriter* writer = nullptr);

    unsigned interests() const override;
    void text(const char* utf8, std::size_t size) override;
    void tab() override { text("\t", 1); }
    void lineBreak() override { text("\n", 1); }
    void paragraphStart() override;
    void paragraphEnd() override;
    void runStart() override;
    void runEnd() override;
    void runProperty(std::string_view name, const char* value) override;
    void paragraphStyle(const char* id) override;
    void paragraphProperty(std::string_view name, std::string_view value) override;
    void tableStart() override;
    void tableEnd() override
    {
        flushCarried();
        close("]}");
    }
    void rowStart() override;
    void rowEnd() override;
    void rowRemoved() override { rowRemoved_ = true; }
    void cellStart() override;
    void cellEnd() override
    {
        flushCarried();
        close("]}");
    }
    void reference(std::string_view kind, std::string_view id) override;
    void sectionPart(std::string_view kind, std::string_view, std::string_view id) override;

    // Writes what is still held: a paragraph whose mark was left out, with nothing after it.
    void finish() { flushCarried(); }

    // Appends text to out as the body of a JSON string (no quotes): quote, backslash and control
    // characters escaped, everything else as it is.
    static void appendEscaped(std::string& out, std::string_view text);
    // Appends text as a JSON string, quotes included.
    static void appendString(std::string& out, std::string_view text);

private:
    struct Run {
        std::size_t begin;
        RunFormat format;
    };
    struct Paragraph {
        ParagraphInfo info;
        std::string text;
        std::vector<Run> runs;
        const FormatSettings* styleFormat = nullptr; // its style's formats, looked up once
    };
    struct OpenRun {
        std::size_t paragraphDepth;
        FormatSettings own;
        std::string style;
        bool hasStyle = false;
    };

    void item();
    void flushCarried();
    void openRow();
    void close(const char* closing);
    RunFormat currentFormat();
    void writeParagraph(Paragraph& paragraph);
    void spill();

    std::string& out_;
    TextWriter* writer_;
    const StyleSheet* styles_;
    ListNumbering* numbering_;
    PartReferences* references_;
    const FormatSettings* defaultCharacter_;
    std::vector<bool> first_{true}; // per open array: nothing written in it yet
    std::vector<Paragraph> paragraphs_; // the first open_ are open
    std::size_t open_ = 0;
    bool rowPending_ = false; // a row has started but nothing of it is written yet
    bool rowRemoved_ = false; // ... and the view leaves it out
    bool carried_ = false; // paragraphs_[open_] ran on past its mark and waits for the next
    std::vector<OpenRun> runs_;
    bool formatKnown_ = false;
    RunFormat format_;
};

} // namespace orvel::docx::detail
