#pragma once

#include <cstddef>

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
};

} // namespace orvel::docx::detail
