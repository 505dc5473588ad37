// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docx/DocxText.h"
#include "import/docx/TextSink.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orvel::docx::oracle {

// What a parser made of a document: whether it was accepted, and its events as MarkupTrace writes them.
struct Verdict {
    bool wellFormed = false;
    std::string events;
    std::string error;
};

// libxml2's reading of UTF-8 markup, with the options and the error rules the engine has always
// applied: no document type declaration, nothing from outside, any error (not a warning, nor a
// namespace name that is no URI) refuses the document.
Verdict libxml2Verdict(std::string_view utf8);
// The engine's own tokenizer, fed in pieces of piece bytes (0: all at once).
Verdict tokenizerVerdict(std::string_view utf8, std::size_t piece = 0);

// Whether a part's text was read, and why not.
struct TextOutcome {
    bool accepted = false;
    std::string error;
};
// A part's UTF-8 markup read into sink the way the engine read it before it had a tokenizer of its
// own: MarkupScanner's pass, then LibxmlTextCollector, with libxml2 pulling the markup in (as the
// main part was read; piece 0) or the markup pushed in pieces of piece bytes (as the other parts
// were).
TextOutcome libxml2Text(std::string_view utf8, detail::TextSink& sink, TextForm form, ChangeView view,
                        std::size_t piece = 0, std::size_t textLimit = std::size_t(1) << 28);

} // namespace orvel::docx::oracle
