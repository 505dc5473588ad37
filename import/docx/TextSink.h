// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace orvel::docx::detail {

// What the collector hands on as it reads a part, in document order. The joined form only ever
// calls text(); the readable form also reports the structure around it, so that a receiver can
// attach per-run or per-paragraph properties, lay tables out or number lists without a second
// parse. Nothing here knows which parser produced the events.
class TextSink {
public:
    virtual ~TextSink() = default;

    // What the collector looks into beyond the text and the structure; each costs only when asked.
    enum Interest : unsigned {
        RunProperties = 1u << 0,       // runProperty()
        ParagraphProperties = 1u << 1, // paragraphStyle(), paragraphProperty()
        Sections = 1u << 2,            // sectionPart()
    };
    // The Interest bits this sink wants.
    virtual unsigned interests() const { return 0; }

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
    // A table (w:tbl), a row (w:tr) and a cell (w:tc) open and close, properly nested.
    virtual void tableStart() {}
    virtual void tableEnd() {}
    virtual void rowStart() {}
    virtual void rowEnd() {}
    virtual void cellStart() {}
    virtual void cellEnd() {}
    // The open row is one the view of tracked changes leaves out: nothing of it follows but its
    // end, which is to show nothing.
    virtual void rowRemoved() {}
    // A property of the open cell (a child of w:tcPr: gridSpan, vMerge, ...) with its w:val, or
    // an empty view with a null data() when it has none.
    virtual void cellProperty(std::string_view, std::string_view) {}
    // A property of the open run (a child of its w:rPr, such as b, i, u, strike or rStyle), with
    // its w:val, or null when it has none.
    virtual void runProperty(std::string_view, const char*) {}
    // The style of the open paragraph (w:pPr/w:pStyle), with its w:val, or null when it has none.
    virtual void paragraphStyle(const char*) {}
    // Another property of the open paragraph: "numId" and "ilvl" of its w:numPr, "outlineLvl";
    // the value as for cellProperty. "merged" (no value) when the view of tracked changes leaves
    // its paragraph mark out (deleted, or inserted when changes are rejected): its text runs on
    // into the next paragraph's.
    virtual void paragraphProperty(std::string_view, std::string_view) {}
    // A note or comment mark inside a run (footnoteReference, endnoteReference, commentReference)
    // with its w:id.
    virtual void reference(std::string_view, std::string_view) {}
    // A header or footer of a section (headerReference, footerReference of a w:sectPr): its w:type
    // and the relationship id (r:id) that names its part.
    virtual void sectionPart(std::string_view, std::string_view, std::string_view) {}
    // A note or comment of a notes or comments part (footnote, endnote, comment, children of the
    // root) opens, with its w:id and its w:type (notes) or w:author (comments); then it closes.
    virtual void storyStart(std::string_view, std::string_view, std::string_view) {}
    virtual void storyEnd() {}
};

} // namespace orvel::docx::detail
