// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docx/DocxText.h"
#include "MarkupHandler.h"
#include "TextSink.h"
#include "XmlTokenizer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::docx::detail {

// Reads UTF-8 markup through the engine's XmlTokenizer, in pieces as they come, and hands the text
// of the main part (or of a story part) to a sink in the same pass, in one of two forms:
//  - Joined: the character data of every w:t of the transitional namespace, in start-tag order
//    (a w:t nested in another counts in both), joined with nothing.
//  - Readable: every w:t of either WordprocessingML namespace once, with run tabs and breaks,
//    paragraph ends, and only the first alternative of each mc:AlternateContent.
// Refuses what is not well-formed XML with namespaces, and any document type declaration; never
// loads anything from outside; holds its limits on depth, attributes and namespace declarations
// (the tokenizer's), so that no shape of a part costs more than linear time; never buffers
// dropped whitespace beyond the run-length of the node being decided.
class TextRunCollector : private MarkupHandler {
public:
    // Most UTF-16 units a document may yield, nested copies included: far beyond any real document
    // (Word itself stops at 512 MB), small enough that a compressed or nested bomb fails cleanly.
    static constexpr std::size_t defaultTextLimit = std::size_t(1) << 28;
    // Deepest element nesting accepted; Word writes a few dozen levels.
    static constexpr std::size_t maxDepth = 10000;
    // Most attributes, namespace declarations included, on one element. Real documents stay
    // below forty; the duplicate check of a tag's attributes costs the square of this.
    static constexpr std::size_t maxAttributes = 256;
    // Most namespace declarations in scope at once, shadowed ones included. Real documents stay
    // below fifty; every prefixed name is looked up through up to this many.
    static constexpr std::size_t maxNamespaces = 256;

    // A reader for one document that gives its text to sink, which must outlive it; the text may
    // not grow beyond textLimit UTF-16 units.
    // Tracked changes are read in the view given: accepted (insertions kept, deletions and the
    // sources of moves dropped) or rejected (the text as it was before them). The joined form
    // reads every w:t whatever the view.
    TextRunCollector(TextSink& sink, TextForm form, std::size_t textLimit = defaultTextLimit,
                     ChangeView view = ChangeView::Accepted);
    TextRunCollector(const TextRunCollector&) = delete;
    TextRunCollector& operator=(const TextRunCollector&) = delete;

    // The next piece of the document, of any size; false once the document is known to be unusable.
    bool push(const char* data, std::size_t size);
    // Ends the document; true when it was well-formed and acceptable, so that the sink has it all.
    bool finish();
    // Why the document was refused: one line, empty while nothing went wrong.
    const std::string& error() const noexcept { return tokenizer_.error(); }

private:
    // What an open element is to the collector.
    enum class Kind : std::uint8_t {
        Other, TextRun, Run, Paragraph, Alternatives, RunProperties, ParagraphProperties,
        NumberingProperties, MarkProperties, Table, Row, RowProperties, Cell, CellProperties, SectionProperties, Story
    };
    enum class Namespace : std::uint8_t { Other, Transitional, Strict, Compatibility };

    // One entry per open element.
    struct Frame {
        bool preserve;         // xml:space="preserve" is in force
        bool skipped;          // inside an alternative that is not read
        bool alternativeTaken; // an mc:AlternateContent whose alternative has been chosen
        Kind kind;
    };

    // The tokenizer's events.
    void start(std::string_view uri, std::string_view name, const MarkupAttribute* attributes,
               std::size_t count) override;
    void end() override;
    void characters(std::string_view text) override;
    void cdata(std::string_view text) override;
    void boundary() override;

    // The work of the events, each inlined into the one event (or two) that calls it: an element
    // costs the collector a few dozen instructions, of which a call and its saved registers were a
    // measurable part.
    [[gnu::always_inline]] inline void startElement(std::string_view uri, std::string_view name,
                                                    const MarkupAttribute* attributes, std::size_t count);
    [[gnu::always_inline]] inline void readableElement(Frame& frame, Frame* parent, Namespace ns,
                                                       std::string_view name, const MarkupAttribute* attributes,
                                                       std::size_t count);
    [[gnu::always_inline]] inline void endElement();
    [[gnu::always_inline]] inline void text(std::string_view text);
    [[gnu::always_inline]] static inline Namespace namespaceOf(std::string_view uri) noexcept;
    void startStory(Frame& frame, std::string_view name, const MarkupAttribute* attributes,
                    std::size_t count, std::string_view detail);
    const char* wordValue(const MarkupAttribute* attributes, std::size_t count);
    static std::string_view attribute(const MarkupAttribute* attributes, std::size_t count,
                                      std::string_view name, bool relationship = false) noexcept;
    void endTextNode() noexcept;
    bool collecting() const noexcept;
    void emitText(const char* text, std::size_t length);
    void emitRepeated(char unit, std::size_t count);
    void countUnits(std::size_t units);
    template <typename F> void guarded(F&& body) noexcept;

    TextSink& sink_;
    TextForm form_;
    std::size_t textLimit_;
    std::size_t textUnits_ = 0; // the result and every nested copy together
    std::string value_;        // the last w:val handed to the sink
    bool runProperties_ = false;       // the sink takes run properties
    bool paragraphProperties_ = false; // the sink takes paragraph properties
    bool sections_ = false;            // the sink takes the sections' headers and footers
    ChangeView view_;

    std::vector<Frame> frames_;
    std::size_t openTextRuns_ = 0;
    // Values of w:t elements nested in another w:t (joined form), in start order; they follow the
    // outermost's value.
    std::vector<std::string> nestedValues_;
    std::vector<std::size_t> openNested_;

    // The text node being read inside a w:t: once it holds anything but whitespace (or preserve is in
    // force) it is kept and written through; until then only its whitespace runs are remembered.
    // Elements, comments, processing instructions and CDATA sections end a node.
    bool nodeKept_ = false;
    std::vector<std::pair<char, std::size_t>> pendingWhitespace_;

    // Last: it hands its events to the members above.
    XmlTokenizer tokenizer_;
};

} // namespace orvel::docx::detail
