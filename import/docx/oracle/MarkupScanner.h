// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvel::docx::oracle {

// Reads a stream of UTF-8 markup, fed in pieces of any size, before libxml2 sees the bytes, and
// refuses what libxml2 cannot be trusted with (the engine's reading of a part before it had a
// tokenizer of its own began with this pass; the oracle's copy of that reading still does):
//  - a start tag with more attributes than the limit: libxml2 checks a tag's attributes for
//    duplicates pairwise and calls back only once the whole tag is parsed, so a tag of a hundred
//    thousand attributes would cost minutes before any callback could refuse it;
//  - "]]>" in character data, which XML forbids and libxml2's push parser lets through when the
//    sequence straddles two pieces, so that the outcome would depend on where pieces were cut.
// It follows comments, CDATA sections, processing instructions and quoted values exactly as XML
// delimits them, so it never refuses a well-formed part that keeps within the limit. One pass.
class MarkupScanner {
public:
    // A scanner that refuses tags with more than limit attributes (namespace declarations included).
    explicit MarkupScanner(std::size_t limit) : limit_(limit) {}

    // Scans the next bytes; false once something was refused (and from then on).
    bool scan(const char* data, std::size_t size) noexcept;
    // Why a part was refused, one line.
    std::string error() const;

private:
    enum class State : std::uint8_t {
        Text,        // character data
        Open,        // just after '<'
        StartTag,    // inside a start tag, counting
        Quoted,      // inside a quoted attribute value
        OtherTag,    // inside an end tag or declaration: nothing is counted
        OtherQuoted, // inside a quoted literal of a declaration
        Bang,        // after "<!"
        BangDash,    // after "<!-"
        Comment,
        Instruction,
        Cdata,
    };

    std::size_t limit_;
    State state_ = State::Text;
    char quote_ = 0;
    std::size_t attributes_ = 0;
    std::size_t endMatched_ = 0; // how much of "-->", "]]>" or "?>" has been seen
    char textTail_[2] = {};      // the last two bytes of the character data being read
    bool refused_ = false;
    bool closingSequence_ = false; // refused for "]]>" rather than for the attributes
};

} // namespace orvel::docx::oracle
