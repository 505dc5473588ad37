// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

} // namespace orvel::docx::oracle
