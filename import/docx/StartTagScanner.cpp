/*
 * Walks markup byte by byte as a small state machine and counts the equals signs that stand
 * outside quotes in each start tag, one per attribute. Comments, CDATA sections, instructions, end
 * tags and declarations are followed only to find where they end. The state, the open quote and
 * the partly matched end marker are members, so a piece may stop anywhere and the next call
 * carries on from there. Pieces must therefore be given in order, and one scanner serves one
 * stream.
 */
#include "StartTagScanner.h"

#include <cstring>

namespace orvel::docx::detail {

std::string StartTagScanner::error() const
{
    return "an element has more attributes than the limit of " + std::to_string(limit_);
}

// Each turn of the loop handles one state and either consumes bytes or returns. True means only
// that no tag has gone beyond the limit so far, not that the markup is well-formed.
bool StartTagScanner::scan(const char* data, std::size_t size) noexcept
{
    if (refused_)
        return false;
    const char* p = data;
    const char* const end = data + size;
    while (p < end) {
        switch (state_) {
        case State::Text: {
            const void* lt = std::memchr(p, '<', static_cast<std::size_t>(end - p));
            if (lt == nullptr)
                return true;
            p = static_cast<const char*>(lt) + 1;
            state_ = State::Open;
            break;
        }
        case State::Open: {
            const char c = *p++;
            if (c == '!') {
                state_ = State::Bang;
            } else if (c == '?') {
                state_ = State::Instruction;
                endMatched_ = 0;
            } else if (c == '/') {
                state_ = State::OtherTag;
            } else {
                state_ = State::StartTag;
                attributes_ = 0;
                // The byte was read from this piece, so stepping back stays inside it. StartTag
                // must see it because it may already be the '>'.
                --p; // the name's first byte is part of the tag
            }
            break;
        }
        case State::StartTag: {
            // The bytes that matter in a tag are few: skip the rest in a tight loop.
            while (p < end && *p != '=' && *p != '>' && *p != '"' && *p != '\'')
                ++p;
            if (p == end)
                return true;
            const char c = *p++;
            if (c == '=') {
                // A tag with exactly the limit passes: with a limit of 2, the third '=' refuses
                // it.
                if (++attributes_ > limit_) {
                    refused_ = true;
                    return false;
                }
            } else if (c == '>') {
                state_ = State::Text;
            } else {
                quote_ = c;
                state_ = State::Quoted;
            }
            break;
        }
        case State::Quoted:
        case State::OtherQuoted: {
            // Only the quote that opened the value closes it, so '=', '>' and the other kind of
            // quote inside are passed over.
            const void* q = std::memchr(p, quote_, static_cast<std::size_t>(end - p));
            if (q == nullptr)
                return true;
            p = static_cast<const char*>(q) + 1;
            // The two quoted states differ only in where they return to; going back to StartTag
            // keeps the count of the tag so far.
            state_ = state_ == State::Quoted ? State::StartTag : State::OtherTag;
            break;
        }
        case State::OtherTag: {
            const char c = *p++;
            if (c == '>') {
                state_ = State::Text;
            } else if (c == '"' || c == '\'') {
                quote_ = c;
                state_ = State::OtherQuoted;
            }
            break;
        }
        case State::Bang: {
            const char c = *p++;
            if (c == '-') {
                state_ = State::BangDash;
            } else if (c == '[') {
                state_ = State::Cdata;
                endMatched_ = 0;
            } else {
                // A document type declaration, which the collector refuses anyway.
                state_ = State::OtherTag;
            }
            break;
        }
        // A state of its own because the two dashes may fall into different pieces. Matching
        // starts at zero after both, so the opening dashes cannot serve as part of the closing
        // "-->".
        case State::BangDash:
            ++p; // the second dash of "<!--"
            state_ = State::Comment;
            endMatched_ = 0;
            break;
        case State::Comment:
        case State::Cdata:
        case State::Instruction: {
            const char* const close = state_ == State::Comment ? "-->"
                                      : state_ == State::Cdata ? "]]>"
                                                               : "?>";
            const std::size_t closeLength = std::strlen(close);
            while (p < end) {
                const char c = *p++;
                // For "--->" the count goes 1, 2, stays at 2 on the third dash, and reaches 3 on
                // '>'. Any unrelated byte sets it back to 0.
                if (c == close[endMatched_]) {
                    if (++endMatched_ == closeLength) {
                        state_ = State::Text;
                        break;
                    }
                } else if (c == close[0]) {
                    // "--->" or "]]]>": the last two bytes may still begin the end.
                    if (endMatched_ < closeLength - 1)
                        endMatched_ = 1;
                } else {
                    endMatched_ = 0;
                }
            }
            break;
        }
        }
    }
    return true;
}

} // namespace orvel::docx::detail
