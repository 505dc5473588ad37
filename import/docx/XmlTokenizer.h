// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MarkupHandler.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::docx::detail {

// Turns UTF-8 markup, fed in pieces of any size, into elements and character data for a
// MarkupHandler, in one pass, and refuses every document that is not well-formed XML 1.0
// (fifth edition) and namespace-well-formed: names of the full NameStartChar/NameChar classes,
// matching end tags, unique attributes (also by namespace and local name), attribute values
// without '<' and with their whitespace normalised, the five predefined entities and character
// references to legal characters only, CDATA only inside the root, comments without "--",
// processing instructions without the reserved target, the XML declaration at the very start
// (version 1.x, an encoding name, standalone yes or no), no "]]>" in text, no character outside
// Char, line ends normalised, every prefix declared, and the xml/xmlns prefixes and namespace
// names used only as Namespaces in XML allows. A document type declaration is refused.
//
// Events are handed over as soon as the markup that makes them is complete, so the outcome and
// the events never depend on where the pieces were cut; text may arrive in several calls, a CDATA
// section comes whole through cdata(), and every comment and processing instruction is a boundary().
// Namespace declarations are not passed on as attributes; xml:space and other xml: attributes
// are, with the XML namespace as their namespace name. The bytes are text already decoded: a
// byte-order mark was the decoder's to take, and U+FEFF here is a character like any other.
class XmlTokenizer {
public:
    // The limits that keep hostile markup linear and bounded.
    struct Limits {
        std::size_t depth = 10000;      // elements open at once
        std::size_t attributes = 256;   // attributes of one tag, namespace declarations included
        std::size_t namespaces = 256;   // namespace declarations in scope at once
    };

    // A tokenizer handing its events to handler, which must outlive it.
    explicit XmlTokenizer(MarkupHandler& handler) : XmlTokenizer(handler, Limits{}) {}
    XmlTokenizer(MarkupHandler& handler, Limits limits);

    // Reads the next bytes; false once the document was refused (and from then on).
    bool push(const char* data, std::size_t size);
    // The end of the document: false when it was refused or is incomplete.
    bool finish();
    // Refuses the document from inside a handler's call: no event follows.
    void stop(std::string reason);
    // Why the document was refused, one line beginning with its line number.
    const std::string& error() const { return error_; }
    // True once the document was refused.
    bool failed() const { return failed_; }

private:
    enum class Phase : std::uint8_t { Start, Prolog, Content, Epilog };
    // What a token reader found: the token was read, it needs more bytes, or it was refused.
    enum class Step : std::uint8_t { Done, More, Bad };

    struct Open {
        std::uint32_t nameAt;     // in names_
        std::uint32_t nameLength;
        std::uint32_t bindings;   // namespace declarations it made
    };
    struct Binding {
        std::uint32_t prefixAt, prefixLength; // in bindingText_
        std::uint32_t uriAt, uriLength;
        std::uint64_t key;                    // the prefix's first eight bytes, see prefixKey
    };
    struct RawAttribute {
        std::string_view qname;
        const char* value;        // the value where it is in the input as it stands, or null
        std::uint32_t valueAt;    // in values_ when value is null
        std::uint32_t valueLength;
        std::uint32_t colon;      // position of the colon in qname, or noColon
        bool declaration;         // xmlns or xmlns:prefix
    };
    static constexpr std::uint32_t noColon = ~std::uint32_t(0);
    // The prefix an element or an attribute had last, while the bindings stay as they are.
    struct LastPrefix {
        char bytes[8];
        std::uint32_t length = ~std::uint32_t(0); // none
        std::string_view uri;
    };
    // A prefix looked up since the bindings last changed.
    struct CachedPrefix {
        std::uint64_t key = 0;
        std::uint32_t length = ~std::uint32_t(0); // none cached
        std::string_view uri;
    };

    std::size_t parse(const char* begin, const char* end, bool final);
    Step text(const char*& p, const char* end, bool final);
    Step outsideText(const char*& p, const char* end, bool final);
    Step startTag(const char*& p, const char* end);
    Step endTag(const char*& p, const char* end);
    Step comment(const char*& p, const char* end);
    Step cdata(const char*& p, const char* end);
    Step instruction(const char*& p, const char* end);
    Step declaration(const char*& p, const char* end);
    Step name(const char*& p, const char* end, std::size_t& colon);
    Step characterData(const char*& q, const char* end, char stop, bool& returns);
    Step attributeValue(const char* begin, const char* end, RawAttribute& a);
    bool repeatedQName(std::size_t count);
    bool repeatedExpandedName(std::size_t count);
    bool reference(const char*& p, const char* end, std::string& out);
    bool bind(std::string_view prefix, std::string_view uri);
    std::string_view resolve(LastPrefix& last, std::string_view prefix, const char* end, bool& found);
    std::string_view lookup(std::string_view prefix, std::uint64_t key, bool& found);
    std::string_view lookupSlowly(std::string_view prefix, std::uint64_t key, bool& found) const;
    void forgetPrefixes();
    void emit(std::string_view text);
    bool refuse(const char* where, const char* why);
    Step fail(const char* where, const char* why)
    {
        refuse(where, why);
        return Step::Bad;
    }

    MarkupHandler& handler_;
    Limits limits_;
    Phase phase_ = Phase::Start;
    bool failed_ = false;
    std::string error_;
    std::string pending_;               // an unfinished token, carried to the next piece
    const char* base_ = nullptr;        // where the bytes being parsed begin
    std::size_t lines_ = 1;             // line of base_
    std::vector<Open> open_;
    std::string names_;                 // the open elements' qnames, each followed by '>', then padding
    std::size_t namesUsed_ = 0;
    std::vector<Binding> bindings_;
    std::string bindingText_;
    std::vector<RawAttribute> raw_;          // room_ of each, a tag's count kept apart
    std::vector<MarkupAttribute> attributes_;
    std::size_t room_ = 0;
    std::size_t depth_ = 0;                  // open_.size()
    std::string values_;
    std::string scratch_;
    std::vector<std::uint32_t> order_;  // attribute indices, sorted to find twins in large tags
    CachedPrefix cache_[8];
    LastPrefix lastElement_;
    LastPrefix lastAttribute_;
};

} // namespace orvel::docx::detail
