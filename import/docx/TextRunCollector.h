#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <libxml/parser.h>

namespace orvel::docx::detail {

// Streams UTF-8 XML through libxml2's SAX2 push parser and keeps the character data of every w:t
// element of the main WordprocessingML namespace, in start-tag order, joined with nothing. Refuses
// document type declarations; never loads anything from outside; never buffers dropped whitespace
// beyond the run-length of the text node being decided.
class TextRunCollector {
public:
    // Most UTF-16 units a document may yield, nested copies included: far beyond any real document
    // (Word itself stops at 512 MB), small enough that a compressed or nested bomb fails cleanly.
    static constexpr std::size_t defaultTextLimit = std::size_t(1) << 28;

    // A parser for one document whose text may not grow beyond textLimit units.
    explicit TextRunCollector(std::size_t textLimit = defaultTextLimit);
    ~TextRunCollector();
    TextRunCollector(const TextRunCollector&) = delete;
    TextRunCollector& operator=(const TextRunCollector&) = delete;

    // Parses the next piece of the document; false once the document is known to be unusable.
    bool push(const char* data, std::size_t size);
    // Ends the document; true when it was well-formed and acceptable, so that text() is complete.
    bool finish();
    // Why the document was refused: one line, empty while nothing went wrong.
    const std::string& error() const noexcept { return error_; }
    // The collected text; complete only after finish() returned true.
    std::u16string& text() noexcept { return text_; }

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

    void startElement(const xmlChar* localName, const xmlChar* uri, int attributeCount,
                      const xmlChar** attributes);
    void endElement();
    void characters(const xmlChar* text, std::size_t length);
    void cdata(const xmlChar* text, std::size_t length);
    void endTextNode() noexcept;
    void append(const xmlChar* text, std::size_t length);
    void appendRepeated(char16_t unit, std::size_t count);
    void fail(std::string message) noexcept;
    template <typename F> void guarded(F&& body) noexcept;

    void reserveText(std::size_t more);

    xmlParserCtxtPtr context_ = nullptr;
    std::size_t textLimit_;
    std::size_t textUnits_ = 0; // the result and every nested copy together
    std::string error_;
    bool sawRoot_ = false;
    std::u16string text_;

    // One entry per open element: whether xml:space="preserve" is in force, whether it is a w:t.
    struct Frame {
        bool preserve;
        bool textRun;
    };
    std::vector<Frame> frames_;
    std::size_t openTextRuns_ = 0;
    // Values of w:t elements nested in another w:t, in start order; they follow the outermost's value.
    std::vector<std::u16string> nestedValues_;
    std::vector<std::size_t> openNested_;

    // The text node being read inside a w:t: once it holds anything but whitespace (or preserve is in
    // force) it is kept and written through; until then only its whitespace runs are remembered.
    bool nodeKept_ = false;
    std::vector<std::pair<char16_t, std::size_t>> pendingWhitespace_;
};

} // namespace orvel::docx::detail
