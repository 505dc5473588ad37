#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvel::docx::detail {

// Counts the attributes of every start tag in a stream of UTF-8 markup, fed in pieces of any size,
// before the XML parser sees the bytes. libxml2 checks a tag's attributes for duplicates pairwise
// and calls back only once the whole tag is parsed, so a tag of a hundred thousand attributes
// would cost minutes before any callback could refuse it; this scan refuses it first, in one pass.
// It follows comments, CDATA sections, processing instructions and quoted values exactly as XML
// delimits them, so it never counts in a well-formed part anything but real attributes.
class StartTagScanner {
public:
    // A scanner that refuses tags with more than limit attributes (namespace declarations included).
    explicit StartTagScanner(std::size_t limit) : limit_(limit) {}

    // Scans the next bytes; false once a tag has gone beyond the limit (and from then on).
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
    bool refused_ = false;
};

} // namespace orvel::docx::detail
