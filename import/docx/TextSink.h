// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace orvel::docx::detail {

// What the collector hands on as it reads the main part, in document order. The joined form only
// ever calls text(); the readable form also reports the structure around it, so that a receiver
// can attach per-run or per-paragraph properties without a second parse.
class TextSink {
public:
    virtual ~TextSink() = default;

    // The part's declared size in bytes, before any text: an upper bound worth reserving for.
    virtual void expectBytes(std::size_t) {}
    // Character data, well-formed UTF-8, in pieces of any size.
    virtual void text(const char* utf8, std::size_t size) = 0;
    // A tab inside a run (w:tab, w:ptab).
    virtual void tab() {}
    // A break inside a run (w:br of any type, w:cr).
    virtual void lineBreak() {}
    // A paragraph (w:p) opens.
    virtual void paragraphStart() {}
    // A paragraph closes.
    virtual void paragraphEnd() {}
    // A run (w:r) opens.
    virtual void runStart() {}
    // A run closes.
    virtual void runEnd() {}
    // Whether the sink takes the properties below; the collector looks into none otherwise.
    virtual bool wantsProperties() const { return false; }
    // A property of the open run (a child of its w:rPr, such as b, i, u, strike or rStyle), with
    // its w:val, or null when it has none.
    virtual void runProperty(std::string_view, const char*) {}
    // The style of the open paragraph (w:pPr/w:pStyle), with its w:val, or null when it has none.
    virtual void paragraphStyle(const char*) {}
};

} // namespace orvel::docx::detail
