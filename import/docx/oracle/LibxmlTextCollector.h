// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docx/DocxText.h"
#include "import/docx/oracle/QuietXml.h"
#include "import/docx/TextSink.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <libxml/parser.h>

namespace orvel::docx::oracle {

using detail::TextSink;

// The engine's reading of a part as it was before the engine had a tokenizer of its own, kept
// unchanged as the judge of the reading it has now (TextRunCollector): the same sink events from
// the same markup, and the same verdict, but where libxml2 departs from XML 1.0.
//
// Streams UTF-8 XML through libxml2's SAX2 push parser and hands the text of the main part to a
// sink in one pass, in one of two forms:
//  - Joined: the character data of every w:t of the transitional namespace, in start-tag order
//    (a w:t nested in another counts in both), joined with nothing.
//  - Readable: every w:t of either WordprocessingML namespace once, with run tabs and breaks,
//    paragraph ends, and only the first alternative of each mc:AlternateContent.
// Refuses document type declarations; never loads anything from outside; holds its own limits on
// depth, attributes and namespace declarations, so that no shape of a small part costs more than
// linear time (the bytes must have passed a MarkupScanner of maxAttributes first, which refuses
// a tag before libxml2's quadratic check of its attributes); never buffers dropped whitespace
// beyond the run-length of the node being decided.
class LibxmlTextCollector {
public:
    // Most UTF-16 units a document may yield, nested copies included: far beyond any real document
    // (Word itself stops at 512 MB), small enough that a compressed or nested bomb fails cleanly.
    static constexpr std::size_t defaultTextLimit = std::size_t(1) << 28;
    // Deepest element nesting accepted; Word writes a few dozen levels.
    static constexpr std::size_t maxDepth = 10000;
    // Most attributes, namespace declarations included, on one element. Real documents stay
    // below forty; libxml2's duplicate check costs the square of this per element.
    static constexpr std::size_t maxAttributes = 256;
    // Most namespace declarations in scope at once, shadowed ones included. Real documents stay
    // below fifty; every prefixed name is looked up through up to this many.
    static constexpr std::size_t maxNamespaces = 256;

    // A parser for one document that gives its text to sink, which must outlive it; the text may
    // not grow beyond textLimit UTF-16 units.
    // Tracked changes are read in the view given: accepted (insertions kept, deletions and the
    // sources of moves dropped) or rejected (the text as it was before them). The joined form
    // reads every w:t whatever the view.
    LibxmlTextCollector(TextSink& sink, TextForm form, std::size_t textLimit = defaultTextLimit,
                     ChangeView view = ChangeView::Accepted);
    ~LibxmlTextCollector();
    LibxmlTextCollector(const LibxmlTextCollector&) = delete;
    LibxmlTextCollector& operator=(const LibxmlTextCollector&) = delete;

    // Fills buffer with at most capacity bytes of the document; 0 at its end.
    using Source = std::function<std::size_t(char* buffer, std::size_t capacity)>;

    // Push parsing: the next piece of the document; false once the document is known to be unusable.
    bool push(const char* data, std::size_t size);
    // Push parsing: ends the document; true when it was well-formed and acceptable, so that the
    // sink has it all.
    bool finish();
    // Pull parsing instead: reads the whole document from source, which libxml2 reads without a
    // second copy of each piece; true when it was well-formed and acceptable. Used once, alone.
    bool parse(const Source& source);
    // Why the document was refused: one line, empty while nothing went wrong.
    const std::string& error() const noexcept { return error_; }

private:
    static const xmlSAXHandler& saxHandler();
    static void onStartElement(void* self, const xmlChar* localName, const xmlChar* prefix,
                               const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                               int attributeCount, int defaultedCount, const xmlChar** attributes);
    static void onEndElement(void* self, const xmlChar* localName, const xmlChar* prefix,
                             const xmlChar* uri);
    static void onCharacters(void* self, const xmlChar* text, int length);
    static void onCdata(void* self, const xmlChar* text, int length);
    static void onNodeBoundary(void* self, const xmlChar* first, const xmlChar* second);
    static void onComment(void* self, const xmlChar* text);
    static void onInternalSubset(void* self, const xmlChar* name, const xmlChar* externalId,
                                 const xmlChar* systemId);
    static void onError(void* self, xmlErrorPtr error);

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
        std::uint32_t namespaces; // declarations made on this element
    };

    void configure();
    bool concluded();
    void startElement(const xmlChar* localName, const xmlChar* uri, int namespaceCount,
                      int attributeCount, const xmlChar** attributes);
    void readableElement(Frame& frame, Frame* parent, Namespace ns, const xmlChar* name,
                         int attributeCount, const xmlChar** attributes);
    void startStory(Frame& frame, const xmlChar* name, int attributeCount,
                    const xmlChar** attributes, const char* detail);
    const char* wordValue(int attributeCount, const xmlChar** attributes) noexcept;
    std::string_view attribute(int attributeCount, const xmlChar** attributes, const char* name,
                               bool relationship = false) noexcept;
    void endElement();
    void characters(const xmlChar* text, std::size_t length);
    void cdata(const xmlChar* text, std::size_t length, bool sectionEnds);
    void endTextNode() noexcept;
    bool collecting() const noexcept;
    Namespace namespaceOf(const xmlChar* uri) noexcept;
    void emitText(const char* text, std::size_t length);
    void emitRepeated(char unit, std::size_t count);
    void countUnits(std::size_t units);
    void fail(std::string message) noexcept;
    void failAtLine(const std::string& message) noexcept;
    template <typename F> void guarded(F&& body) noexcept;

    TextSink& sink_;
    TextForm form_;
    const Source* source_ = nullptr;
    bool pulling_ = false;
    // Held while the collector lives, on the thread that parses.
    QuietXml quiet_;
    xmlParserCtxtPtr context_ = nullptr;
    std::size_t textLimit_;
    std::size_t textUnits_ = 0; // the result and every nested copy together
    std::string error_;
    bool sawRoot_ = false;
    std::string value_;        // the last w:val handed to the sink
    bool runProperties_ = false;       // the sink takes run properties
    bool paragraphProperties_ = false; // the sink takes paragraph properties
    bool sections_ = false;            // the sink takes the sections' headers and footers
    ChangeView view_;

    std::vector<Frame> frames_;
    std::size_t namespacesInScope_ = 0;
    std::size_t openTextRuns_ = 0;
    // Values of w:t elements nested in another w:t (joined form), in start order; they follow the
    // outermost's value.
    std::vector<std::string> nestedValues_;
    std::vector<std::size_t> openNested_;

    // libxml2 interns namespace names, so one pointer comparison usually settles the namespace.
    const xmlChar* lastUri_ = nullptr;
    Namespace lastNamespace_ = Namespace::Other;

    // The text node being read inside a w:t: once it holds anything but whitespace (or preserve is in
    // force) it is kept and written through; until then only its whitespace runs are remembered.
    bool nodeKept_ = false;
    std::vector<std::pair<char, std::size_t>> pendingWhitespace_;
    // A CDATA block that ended in CR, when the next block of the same section may start with its LF.
    bool cdataAfterCr_ = false;
};

} // namespace orvel::docx::oracle
