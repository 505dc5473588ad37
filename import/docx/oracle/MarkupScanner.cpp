// SPDX-License-Identifier: GPL-3.0-or-later
#include "MarkupScanner.h"

#include <cstring>

namespace orvel::docx::oracle {

// Follows markup byte by byte as a small state machine and refuses a part for too many attributes
// in one start tag or for "]]>" in character data. scan() keeps its whole position in members (the
// state, the open quote, the attribute count, how much of a closing sequence has matched, the last
// two text bytes), so a piece may be cut at any byte and the result stays the same. Pieces must
// therefore come in document order, through one scanner per part. A refusal is final, and error()
// then words it from closingSequence_.
std::string MarkupScanner::error() const
{
    if (closingSequence_)
        return "the sequence ']]>' is not allowed in text";
    // The fallback when closingSequence_ is unset, so the answer means something only after scan()
    // has returned false.
    return "an element has more attributes than the limit of " + std::to_string(limit_);
}

bool MarkupScanner::scan(const char* data, std::size_t size) noexcept
{
    if (refused_)
        return false;
    const char* p = data;
    const char* const end = data + size;
    while (p < end) {
        switch (state_) {
        case State::Text: {
            const void* lt = std::memchr(p, '<', static_cast<std::size_t>(end - p));
            const char* const stop = lt != nullptr ? static_cast<const char*>(lt) : end;
            // Looks at each '>' before the next '<' and checks the two bytes ahead of it. With
            // fewer than two bytes of this text in the present piece, the missing ones come from
            // textTail_.
            for (const char* gt = p; (gt = static_cast<const char*>(
                                          std::memchr(gt, '>', static_cast<std::size_t>(stop - gt)))) != nullptr;
                 ++gt) {
                // The two bytes before the '>', which may lie in an earlier piece.
                const char first = gt - p >= 2 ? gt[-2] : gt - p == 1 ? textTail_[1] : textTail_[0];
                const char second = gt - p >= 1 ? gt[-1] : textTail_[1];
                if (first == ']' && second == ']') {
                    refused_ = closingSequence_ = true;
                    return false;
                }
            }
            // The text goes on into the next piece, so its last two bytes are kept. A piece of one
            // byte shifts the tail instead: fed "]", "]" and ">" singly, the tail becomes {0,
            // ']'}, then {']', ']'}, and the '>' is refused.
            if (lt == nullptr) {
                if (end - p >= 2) {
                    textTail_[0] = end[-2];
                    textTail_[1] = end[-1];
                } else {
                    textTail_[0] = textTail_[1];
                    textTail_[1] = end[-1];
                }
                return true;
            }
            // Markup interrupts the text: without this reset, "]]" before a tag and '>' after it
            // would count as one sequence.
            textTail_[0] = textTail_[1] = 0;
            p = stop + 1;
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
                // Stepping back cannot leave the piece, since p was advanced just above.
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
                // Outside quotes, one '=' stands for one attribute, so nothing needs to be parsed.
                // With a limit of 256 the 256th passes and the 257th is refused.
                if (++attributes_ > limit_) {
                    refused_ = true;
                    return false;
                }
            } else if (c == '>') {
                state_ = State::Text;
            } else {
                // Remembers which quote opened the value, so that the other kind, '=' and '>'
                // inside it are passed over.
                quote_ = c;
                state_ = State::Quoted;
            }
            break;
        }
        case State::Quoted:
        case State::OtherQuoted: {
            const void* q = std::memchr(p, quote_, static_cast<std::size_t>(end - p));
            if (q == nullptr)
                return true;
            p = static_cast<const char*>(q) + 1;
            // The state itself records which kind of tag the value was in, so counting resumes
            // only in a start tag.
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
                // The rest of the opening, "CDATA[", is read as content, which does no harm
                // because it holds no ']'.
                state_ = State::Cdata;
                endMatched_ = 0;
            } else {
                // A document type declaration, which the collector refuses anyway.
                state_ = State::OtherTag;
            }
            break;
        }
        case State::BangDash:
            ++p; // the second dash of "<!--"
            state_ = State::Comment;
            // Matching starts after the opening dashes, so they cannot serve as the first part of
            // "-->".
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
                // endMatched_ is also the index of the byte expected next. For "]]]>" it goes 1,
                // 2, stays 2 at the third bracket, and reaches 3 at '>'.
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
    // The piece is used up without a refusal. This says nothing about well-formedness, and an
    // unfinished tag or comment simply continues in the next call.
    return true;
}

} // namespace orvel::docx::oracle
