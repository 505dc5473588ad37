// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlTokenizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>

namespace orvel::docx::detail {

namespace {

// Reads XML with namespaces, fed in pieces of any size, and hands its tags and text to a handler
// as views. push and finish run parse, which picks a method by a token's first bytes; the method
// moves p past what it took and returns Done, asks for bytes with More, or returns Bad. Bytes left
// unread wait in pending_ and are read again with the next piece. startTag and endTag keep the
// open elements, their names and their bindings in step. The first failure is final, and finish
// must follow the last push to notice an unclosed root.
constexpr std::string_view xmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view xmlnsNamespace = "http://www.w3.org/2000/xmlns/";
// Stands for "no colon" wherever a name's colon offset is passed around.
constexpr std::size_t none = std::string_view::npos;
// startTag recognises this message by its pointer, not its text, to know that the limit's number
// must be appended.
constexpr const char* namespaceLimit = "more namespace declarations in scope than the limit";

// What a byte may be in a name, for the ASCII ones: the colon and every byte above 0x7F are
// neither, so that a scan with this table stops at them.
constexpr std::uint8_t nameStartBit = 1;
constexpr std::uint8_t nameCharBit = 2;
constexpr std::array<std::uint8_t, 256> asciiNameTable = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = nameStartBit | nameCharBit;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = nameStartBit | nameCharBit;
    t['_'] = nameStartBit | nameCharBit;
    for (int c = '0'; c <= '9'; ++c)
        t[c] = nameCharBit;
    // Like the digits, these may continue a name but not begin one.
    t['-'] = t['.'] = nameCharBit;
    return t;
}();

// Bytes that character data takes as they are: printable ASCII but for the few that mean
// something, tab and line feed.
constexpr std::array<bool, 256> plainTextTable = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c)
        t[c] = true;
    // ']' is taken out so that text() can check for "]]>". Carriage return is left out as well,
    // because it has to become a line feed.
    t['<'] = t['&'] = t[']'] = false;
    t['\t'] = t['\n'] = true;
    return t;
}();

// Bytes an attribute value keeps as they are: printable ASCII but for '<' and '&'; and the same
// but for the quote that ends the value.
constexpr std::array<bool, 256> plainValueTable = [] {
    // Tab, line feed and carriage return are missing on purpose: they must turn into spaces, so a
    // value holding one cannot stay a view of the input.
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c)
        t[c] = true;
    t['<'] = t['&'] = false;
    return t;
}();
// The other kind of quote stays plain, so "it's" in double quotes is still kept as a view.
constexpr std::array<bool, 256> plainInDoubleQuotes = [] {
    std::array<bool, 256> t = plainValueTable;
    t['"'] = false;
    return t;
}();
constexpr std::array<bool, 256> plainInSingleQuotes = [] {
    std::array<bool, 256> t = plainValueTable;
    t['\''] = false;
    return t;
}();

constexpr std::array<bool, 256> spaceTable = [] {
    std::array<bool, 256> t{};
    t[' '] = t['\n'] = t['\t'] = t['\r'] = true;
    return t;
}();

// Without the cast a char above 0x7F could be negative and index before the start of a table.
constexpr unsigned char byte(char c)
{
    return static_cast<unsigned char>(c);
}

// Word-at-a-time tests on eight bytes read little-endian: each sets the high bit of the bytes
// that pass, and may set it in bytes above one that does (a borrow), never below; so the lowest
// bit set, over any mix of them, is the first byte that passes one.
constexpr std::uint64_t ones = 0x0101010101010101u;
constexpr std::uint64_t highs = 0x8080808080808080u;

// Subtracting one makes a zero byte borrow and so sets its high bit; & ~x drops bytes whose high
// bit was set already. In 0x0100 the low byte is a true hit and the 01 above it a false one caused
// by the borrow, which is why callers look at the lowest bit alone.
constexpr std::uint64_t zeroBytes(std::uint64_t x)
{
    return (x - ones) & ~x & highs;
}

// The xor turns the bytes equal to c into zero and no others.
constexpr std::uint64_t bytesEqual(std::uint64_t x, char c)
{
    return zeroBytes(x ^ (ones * byte(c)));
}

// Bytes below 0x20 or above 0x7F.
constexpr std::uint64_t controlOrHigh(std::uint64_t x)
{
    // A byte below 0x20 goes under zero when 0x20 is taken away: 0x0A becomes 0xEA, with its high
    // bit set, while 0x7F becomes 0x5F.
    return ((x - ones * 0x20) & ~x & highs) | (x & highs);
}

// Needs eight readable bytes at p, at any alignment. The first byte lands in the lowest bits on
// either byte order, which the mask tests and prefix keys rely on.
std::uint64_t load8(const char* p)
{
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    if constexpr (std::endian::native == std::endian::big)
        x = __builtin_bswap64(x);
    return x;
}

// The prefix's bytes as a number, when it has eight or fewer: with its length, enough to tell
// two such prefixes apart.
std::uint64_t prefixKey(std::string_view prefix)
{
    std::uint64_t key = 0;
    const std::size_t n = std::min<std::size_t>(prefix.size(), 8);
    // Byte i goes to bits 8i and up, the layout load8 gives, so prefixKeyAt yields the same
    // number: "wp" is 0x7077 either way.
    for (std::size_t i = 0; i < n; ++i)
        key |= std::uint64_t(byte(prefix[i])) << (8 * i);
    return key;
}

// A mask of the first n bytes of a word read by load8, for n from 1 to 8.
constexpr std::uint64_t lowBytes(std::size_t n)
{
    // A shift by 64 is undefined, so eight bytes are a case of their own. Three bytes give
    // 0xFFFFFF.
    return n >= 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * n)) - 1;
}

// Two short byte ranges of the same length compared without a call.
bool sameBytes(const char* a, const char* b, std::size_t n)
{
    if (n > 16)
        return std::memcmp(a, b, n) == 0;
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The same, from the input, where eight bytes can be read at once.
std::uint64_t prefixKeyAt(const char* s, std::size_t n, const char* end)
{
    // Near the end of the input a full word would read past it, so the key is then built byte by
    // byte. A prefix longer than eight bytes gets the key of its first eight.
    if (n > 8 || end - s < 8)
        return prefixKey({s, n});
    return n == 0 ? 0 : load8(s) & lowBytes(n);
}

const char* skipSpaces(const char* q, const char* end)
{
    while (q < end && spaceTable[byte(*q)])
        ++q;
    return q;
}

// The common name: ASCII, an NCName or two joined by one colon, ending at an ASCII byte that is
// no part of a name. False leaves q where it was, for the general reading.
bool asciiQName(const char*& q, const char* end, std::size_t& colon)
{
    const char* r = q;
    if (r == end || (asciiNameTable[byte(*r)] & nameStartBit) == 0)
        return false;
    ++r;
    while (r < end && (asciiNameTable[byte(*r)] & nameCharBit) != 0)
        ++r;
    colon = none;
    if (r < end && *r == ':') {
        // Counted from the start of the name: "w:p" gives 1.
        colon = std::size_t(r - q);
        ++r;
        if (r == end || (asciiNameTable[byte(*r)] & nameStartBit) == 0)
            return false;
        ++r;
        while (r < end && (asciiNameTable[byte(*r)] & nameCharBit) != 0)
            ++r;
    }
    // A name that touches the end of the input may go on in the next piece, and a non-ASCII byte
    // or a second colon needs a closer look. name() then decides between More, Bad and a longer
    // name.
    if (r == end || byte(*r) >= 0x80 || *r == ':')
        return false;
    q = r;
    return true;
}

std::size_t countLines(const char* p, const char* end)
{
    std::size_t lines = 0;
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        if (p == nullptr)
            break;
        ++lines;
        ++p;
    }
    return lines;
}

constexpr bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// The Char production: what may appear in a document at all.
constexpr bool isChar(std::uint32_t c)
{
    return c >= 0x20 ? (c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF))
                     : (c == 0x9 || c == 0xA || c == 0xD);
}

// The colon counts as a name character here, but name() deals with it before it asks.
constexpr bool isNameStart(std::uint32_t c)
{
    if (c < 0x80)
        return (asciiNameTable[c] & nameStartBit) != 0 || c == ':';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool isNameChar(std::uint32_t c)
{
    if (c < 0x80)
        return (asciiNameTable[c] & nameCharBit) != 0 || c == ':';
    return isNameStart(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// More means that the sequence is cut off by the end of the input and right as far as it goes; Bad
// means that further bytes cannot mend it.
enum class Decoded : std::uint8_t { Ok, More, Bad };

// One UTF-8 sequence at p (whose first byte is not ASCII), strictly: no overlong form, no
// surrogate, nothing above U+10FFFF.
inline Decoded decode(const char* p, const char* end, std::uint32_t& c, std::size_t& length)
{
    const auto b0 = static_cast<unsigned char>(p[0]);
    std::uint32_t min = 0;
    // C0 and C1 could only begin overlong forms, and F5 and up would pass U+10FFFF, so they fall
    // through to Bad.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1Fu;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0Fu;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07u;
        min = 0x10000;
    } else {
        return Decoded::Bad;
    }
    // Bytes that are there are checked before the end is reported, so a wrong continuation byte is
    // Bad at once. E2 82 AC builds 0x2, 0x82 and then 0x20AC.
    for (std::size_t i = 1; i < length; ++i) {
        if (p + i >= end)
            return Decoded::More;
        const auto b = static_cast<unsigned char>(p[i]);
        if ((b & 0xC0) != 0x80)
            return Decoded::Bad;
        c = (c << 6) | (b & 0x3Fu);
    }
    // min catches the overlong forms that the first byte lets through: E0 80 80 decodes to 0,
    // below 0x800.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return Decoded::Bad;
    return Decoded::Ok;
}

// The reverse of decode, without checks of its own: reference() passes it values that isChar has
// accepted. U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool startsWith(const char* p, const char* end, std::string_view s)
{
    return std::size_t(end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
}

// Whether [p, end) could still become s once more bytes arrive.
bool couldStart(const char* p, const char* end, std::string_view s)
{
    // Compares as many bytes as both sides have: "<!-" could become "<!--", while "<!x" could not.
    // Input at least as long as s must begin with all of it.
    const std::size_t n = std::min(std::size_t(end - p), s.size());
    return std::memcmp(p, s.data(), n) == 0;
}

} // namespace

XmlTokenizer::XmlTokenizer(MarkupHandler& handler, Limits limits) : handler_(handler), limits_(limits) {}

// Keeps the first reason and adds no line number. The token methods look at failed_ after they
// call the handler, so a stop made inside a callback ends the parse there.
void XmlTokenizer::stop(std::string reason)
{
    if (failed_)
        return;
    failed_ = true;
    error_ = std::move(reason);
}

bool XmlTokenizer::refuse(const char* where, const char* why)
{
    if (!failed_) {
        // lines_ covers the input consumed before base_; the line feeds from base_ to where are
        // added on top. So where must point into the buffer parse was given, or be null to use
        // lines_ alone.
        std::size_t line = lines_;
        if (where != nullptr && base_ != nullptr && where >= base_)
            line += countLines(base_, where);
        failed_ = true;
        error_ = "line " + std::to_string(line) + ": " + why;
    }
    // Always false, so that a caller can refuse and return in one statement.
    return false;
}

// Empty runs are dropped, so two references side by side cause no empty call between them. One
// stretch of text may reach the handler in several calls.
void XmlTokenizer::emit(std::string_view text)
{
    if (!text.empty())
        handler_.characters(text);
}

// data is needed only during the call, because the unread tail is copied. After a failure further
// pieces are refused.
bool XmlTokenizer::push(const char* data, std::size_t size)
{
    if (failed_)
        return false;
    const char* p = data;
    const char* const end = data + size;
    // An unfinished token from the last piece: give it more bytes, twice as many as it already
    // has each time, so that a long token is read again only a bounded number of times.
    while (!pending_.empty() && p < end) {
        const std::size_t had = pending_.size();
        const std::size_t take = std::min(std::size_t(end - p), std::max<std::size_t>(had * 2, 4096));
        pending_.append(p, take);
        const std::size_t used = parse(pending_.data(), pending_.data() + pending_.size(), false);
        if (failed_)
            return false;
        // Parsing got through the old bytes, so the rest is read straight from data and not from
        // the copy. With 10 bytes pending and 50 used, p moves on by 40 and the taken bytes beyond
        // those are read again from data.
        if (used >= had) {
            p += used - had;
            pending_.clear();
            break;
        }
        // Some old bytes may be used while others still wait: "]]" followed by "]" gives out one
        // ']' and keeps "]]". All the bytes taken are now in pending_, so p passes them.
        pending_.erase(0, used);
        p += take;
    }
    // If pending_ still holds something, the loop has already moved the whole piece into it.
    if (p < end && pending_.empty()) {
        const std::size_t used = parse(p, end, false);
        if (failed_)
            return false;
        pending_.assign(p + used, end);
    }
    return !failed_;
}

bool XmlTokenizer::finish()
{
    if (failed_)
        return false;
    if (!pending_.empty()) {
        // With final set, a token that would go on waiting for bytes is refused as cut off.
        parse(pending_.data(), pending_.data() + pending_.size(), true);
        if (failed_)
            return false;
        pending_.clear();
    }
    // pending_ is now empty, so no position in it may be used for a line number; lines_ already
    // covers all that was read.
    base_ = nullptr;
    if (phase_ == Phase::Content)
        return refuse(nullptr, "the document ends before its root element is closed");
    // Start and Prolog both mean that no start tag was accepted, which includes an empty document.
    if (phase_ != Phase::Epilog)
        return refuse(nullptr, "the document has no root element");
    return true;
}

// Returns how many bytes were dealt with. The caller must offer the remaining ones again, with
// more behind them, unless the parse has failed.
std::size_t XmlTokenizer::parse(const char* begin, const char* end, bool final)
{
    base_ = begin;
    const char* p = begin;
    while (p < end && !failed_) {
        Step step;
        if (*p != '<') {
            step = phase_ == Phase::Content ? text(p, end, final) : outsideText(p, end, final);
        } else if (end - p < 2) {
            // A lone '<' does not tell yet what kind of markup follows.
            step = Step::More;
        } else {
            switch (p[1]) {
            case '/':
                step = endTag(p, end);
                break;
            case '?':
                step = instruction(p, end);
                break;
            case '!':
                // The order matters. "<!" alone could begin a comment, a CDATA section or a
                // DOCTYPE, so waiting comes before the DOCTYPE test, which would refuse it at
                // once. "<!D" can only be the last and is refused without more input.
                if (startsWith(p, end, "<!--"))
                    step = comment(p, end);
                else if (startsWith(p, end, "<![CDATA["))
                    step = cdata(p, end);
                else if (couldStart(p, end, "<!--") || couldStart(p, end, "<![CDATA["))
                    step = Step::More;
                else if (couldStart(p, end, "<!DOCTYPE"))
                    step = fail(p, "a document type declaration is not allowed");
                else
                    step = fail(p, "markup of an unknown kind");
                break;
            default:
                step = startTag(p, end);
                break;
            }
        }
        if (step == Step::More) {
            if (final)
                refuse(p, "the document ends inside markup");
            break;
        }
        if (step == Step::Bad)
            break;
    }
    // Counts the consumed bytes alone; those left over are counted when they have been read, so no
    // line is counted twice.
    lines_ += countLines(begin, p);
    return static_cast<std::size_t>(p - begin);
}

XmlTokenizer::Step XmlTokenizer::text(const char*& p, const char* end, bool final)
{
    // Start of the bytes not yet given to the handler. They are emitted before anything that needs
    // work and before a return with More, so a second reading from p repeats none of them.
    const char* run = p;
    while (true) {
        // Eight bytes at a time over what needs no look: anything but controls, non-ASCII
        // bytes and '<', '&', ']'.
        while (end - p >= 8) {
            const std::uint64_t x = load8(p);
            const std::uint64_t stops = controlOrHigh(x) | bytesEqual(x, '<') | bytesEqual(x, '&') | bytesEqual(x, ']');
            if (stops != 0) {
                // The index of the lowest set bit divided by eight is the byte's place: bit 31
                // means the fourth byte, so p moves by 3.
                p += std::countr_zero(stops) / 8;
                break;
            }
            p += 8;
        }
        if (p == end)
            break;
        const auto c = static_cast<unsigned char>(*p);
        // Takes the last few bytes before the end, and the tabs and line feeds at which the word
        // loop stops although they are plain.
        if (plainTextTable[c]) {
            ++p;
            continue;
        }
        if (c == '<')
            break;
        if (c >= 0x80) {
            std::uint32_t cp;
            std::size_t length;
            const Decoded d = decode(p, end, cp, length);
            // A sequence cut in two by the end of a piece waits for its other half. At the end of
            // the document it is an error.
            if (d == Decoded::More && !final) {
                emit({run, std::size_t(p - run)});
                return Step::More;
            }
            if (d != Decoded::Ok || !isChar(cp))
                return fail(p, "a character that XML does not allow");
            p += length;
            continue;
        }
        emit({run, std::size_t(p - run)});
        if (failed_)
            return Step::Bad;
        if (c == '&') {
            scratch_.clear();
            // reference() works on a copy, so p stays at '&' when the reference is incomplete and
            // is read again whole.
            const char* q = p;
            const Step s = reference(q, end, scratch_) ? Step::Done : (failed_ ? Step::Bad : Step::More);
            if (s == Step::More && !final)
                return Step::More;
            if (s != Step::Done)
                return fail(p, "a malformed reference");
            // Goes straight to the handler and is not scanned again, so the '<' from "&lt;" does
            // not begin a tag.
            emit(scratch_);
            p = q;
        } else if (c == ']') {
            // "]" or "]]" at the end of a piece may still become the forbidden "]]>".
            if (end - p < 3 && !final && couldStart(p, end, "]]>"))
                return Step::More;
            if (startsWith(p, end, "]]>"))
                return fail(p, "the sequence ']]>' is not allowed in text");
            // Moves by one byte only, so that in "]]]>" the forbidden sequence is found at the
            // second bracket.
            emit({p, 1});
            ++p;
        } else if (c == '\r') {
            // Whether a line feed follows decides how much to skip, so a carriage return at the
            // very end has to wait. Without this a pair cut in two would give two line feeds.
            if (p + 1 == end && !final)
                return Step::More;
            emit("\n");
            p += (p + 1 < end && p[1] == '\n') ? 2 : 1;
        } else {
            return fail(p, "a character that XML does not allow");
        }
        if (failed_)
            return Step::Bad;
        run = p;
    }
    emit({run, std::size_t(p - run)});
    return failed_ ? Step::Bad : Step::Done;
}

XmlTokenizer::Step XmlTokenizer::outsideText(const char*& p, const char* end, bool)
{
    while (p < end && isSpace(*p)) {
        // White space before the root uses up the chance for an XML declaration, which
        // instruction() accepts in Phase::Start alone.
        phase_ = phase_ == Phase::Start ? Phase::Prolog : phase_;
        ++p;
    }
    if (p == end || *p == '<')
        return Step::Done;
    return fail(p, phase_ == Phase::Epilog ? "content after the root element" : "content before the root element");
}

// The full reading, with non-ASCII names. p moves only on Done, to the byte after the name. A name
// that reaches the end of the input is More, since it may go on.
XmlTokenizer::Step XmlTokenizer::name(const char*& p, const char* end, std::size_t& colon)
{
    if (asciiQName(p, end, colon))
        return Step::Done;
    colon = none;
    const char* q = p;
    bool first = true;
    bool afterColon = false;
    while (true) {
        if (q == end)
            return Step::More;
        const auto c = static_cast<unsigned char>(*q);
        std::uint32_t cp = c;
        std::size_t length = 1;
        if (c < 0x80) {
            if (c == ':') {
                // Namespaces in XML: a name is an NCName, or two joined by one colon.
                if (first || colon != none)
                    return Step::Bad;
                colon = std::size_t(q - p);
                afterColon = true;
                ++q;
                continue;
            }
            // An ASCII byte that is no part of a name ends it; the caller judges whether that byte
            // may stand there.
            if (asciiNameTable[c] == 0)
                break;
        } else {
            const Decoded d = decode(q, end, cp, length);
            if (d == Decoded::More)
                return Step::More;
            if (d == Decoded::Bad)
                return Step::Bad;
            if (!isNameChar(cp))
                break;
        }
        // Both halves of a name need a proper first character, so "w:1" and "-a" are bad although
        // '1' and '-' may come later in a name.
        if ((first || afterColon) && !isNameStart(cp))
            return Step::Bad;
        first = afterColon = false;
        q += length;
    }
    // Nothing was read, or nothing after the colon, as in "w:=".
    if (first || afterColon)
        return Step::Bad;
    p = q;
    return Step::Done;
}

bool XmlTokenizer::reference(const char*& p, const char* end, std::string& out)
{
    // p is at '&'; false with failed_ unset means the reference may still be completed.
    const char* q = p + 1;
    if (q == end)
        return false;
    if (*q == '#') {
        ++q;
        if (q == end)
            return false;
        // Only a small x marks hexadecimal. "&#X41;" stops at the X without a digit and is refused
        // below.
        const bool hex = *q == 'x';
        if (hex)
            ++q;
        std::uint32_t value = 0;
        const char* digits = q;
        for (; q < end; ++q) {
            const char c = *q;
            std::uint32_t d;
            if (c >= '0' && c <= '9')
                d = std::uint32_t(c - '0');
            else if (hex && c >= 'a' && c <= 'f')
                d = std::uint32_t(c - 'a' + 10);
            else if (hex && c >= 'A' && c <= 'F')
                d = std::uint32_t(c - 'A' + 10);
            else
                break;
            // Held at 0x110000, one past the last code point, so a long row of digits cannot wrap
            // round to a valid value. The largest step from there, 0x110000 * 16 + 15, still fits
            // in 32 bits, and isChar refuses the held value.
            value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + d, 0x110000);
        }
        if (q == end)
            return false;
        // "&#;" has no digits and fails here, as does a reference to U+0000.
        if (q == digits || *q != ';' || !isChar(value))
            return refuse(p, "a character reference to a character that XML does not allow");
        appendUtf8(out, value);
        p = q + 1;
        return true;
    }
    std::size_t colon;
    const Step s = name(q, end, colon);
    if (s == Step::More)
        return false;
    if (s == Step::Bad)
        return refuse(p, "a malformed entity reference");
    if (q == end)
        return false;
    if (*q != ';')
        return refuse(p, "a malformed entity reference");
    // The name lies between '&' and ';'. The five compared here are all there are, since a DOCTYPE
    // that could define others is refused.
    const std::string_view entity(p + 1, std::size_t(q - p - 1));
    if (entity == "lt")
        out.push_back('<');
    else if (entity == "gt")
        out.push_back('>');
    else if (entity == "amp")
        out.push_back('&');
    else if (entity == "apos")
        out.push_back('\'');
    else if (entity == "quot")
        out.push_back('"');
    else
        return refuse(p, "a reference to an entity that is not defined");
    p = q + 1;
    return true;
}

XmlTokenizer::Step XmlTokenizer::attributeValue(const char* begin, const char* end, RawAttribute& a)
{
    // A value that cannot be a view of the input: its references replaced, its white space
    // normalised, in values_.
    const char* p = begin;
    // A null value tells valueOf in startTag to look in values_. An offset is kept because values_
    // may move when a later attribute is added.
    a.value = nullptr;
    a.valueAt = static_cast<std::uint32_t>(values_.size());
    const char* run = begin;
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (plainValueTable[c]) {
            ++p;
            continue;
        }
        if (c >= 0x80) {
            std::uint32_t cp;
            std::size_t n;
            // end is the closing quote, so a sequence cut short here is an error and not a reason
            // to wait.
            if (decode(p, end, cp, n) != Decoded::Ok || !isChar(cp))
                return fail(p, "a character that XML does not allow");
            p += n;
            continue;
        }
        values_.append(run, p);
        if (c == '<')
            return fail(p, "'<' in an attribute value");
        // The replacement is appended as it is: "&#10;" stays a line feed, while a line feed typed
        // in the value becomes a space. A reference that the closing quote cuts off fails.
        if (c == '&') {
            if (!reference(p, end, values_))
                return fail(p, "a malformed reference");
        } else if (c == '\t' || c == '\n') {
            values_.push_back(' ');
            ++p;
        } else if (c == '\r') {
            values_.push_back(' ');
            // A carriage return and line feed together make one space.
            p += (p + 1 < end && p[1] == '\n') ? 2 : 1;
        } else {
            return fail(p, "a character that XML does not allow");
        }
        run = p;
    }
    values_.append(run, p);
    a.valueLength = static_cast<std::uint32_t>(values_.size() - a.valueAt);
    return Step::Done;
}

std::string_view XmlTokenizer::lookup(std::string_view prefix, std::uint64_t key, bool& found)
{
    // The same few prefixes come back tag after tag: remember where they led until the bindings
    // change.
    if (prefix.size() > 8)
        return lookupSlowly(prefix, key, found);
    // The top three bits of the product pick one of eight slots. Prefixes that share a slot simply
    // replace each other.
    CachedPrefix& cached = cache_[((key + prefix.size()) * 0x9E3779B97F4A7C15u) >> 61];
    // With eight bytes or fewer, key and length together are the whole prefix, so no text has to
    // be compared.
    if (cached.length == prefix.size() && cached.key == key) {
        found = true;
        return cached.uri;
    }
    const std::string_view uri = lookupSlowly(prefix, key, found);
    // Undeclared prefixes are not remembered; they end the parse anyway.
    if (found) {
        cached.key = key;
        cached.length = static_cast<std::uint32_t>(prefix.size());
        cached.uri = uri;
    }
    return uri;
}

std::string_view XmlTokenizer::lookupSlowly(std::string_view prefix, std::uint64_t key, bool& found) const
{
    found = true;
    if (prefix.size() == 3 && prefix == "xml")
        return xmlNamespace;
    // Searched from the newest binding back, so an inner declaration hides an outer one. For
    // prefixes longer than eight bytes the key covers only the beginning, hence the comparison of
    // the text.
    for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b)
        if (b->prefixLength == prefix.size() && b->key == key &&
            (prefix.size() <= 8 || std::memcmp(bindingText_.data() + b->prefixAt, prefix.data(), prefix.size()) == 0))
            return {bindingText_.data() + b->uriAt, b->uriLength};
    // Without a binding the empty prefix means no namespace and counts as found; any other prefix
    // is undeclared.
    found = prefix.empty();
    return {};
}

// Must run whenever bindings_ or bindingText_ changes: the remembered views point into
// bindingText_, which may move or be cut, and a prefix may now lead elsewhere. The length set here
// matches no prefix that is remembered.
void XmlTokenizer::forgetPrefixes()
{
    for (CachedPrefix& c : cache_)
        c.length = ~std::uint32_t(0);
    lastElement_.length = lastAttribute_.length = ~std::uint32_t(0);
}

// Elements and attributes each have their own LastPrefix, so that one kind does not push out the
// other's. prefix must lie in the input that stops at end, because its key may be read as a whole
// word.
inline std::string_view XmlTokenizer::resolve(LastPrefix& last, std::string_view prefix, const char* end, bool& found)
{
    // Tag after tag has the prefix the one before had: w: in a document's body.
    if (prefix.size() == last.length && sameBytes(prefix.data(), last.bytes, prefix.size())) {
        found = true;
        return last.uri;
    }
    // xml is bound once and for all.
    if (prefix.size() == 3 && prefix[0] == 'x' && prefix[1] == 'm' && prefix[2] == 'l') {
        found = true;
        return xmlNamespace;
    }
    const std::string_view uri = lookup(prefix, prefixKeyAt(prefix.data(), prefix.size(), end), found);
    // A prefix too long for the buffer is looked up each time.
    if (found && prefix.size() <= sizeof last.bytes) {
        std::memcpy(last.bytes, prefix.data(), prefix.size());
        last.length = static_cast<std::uint32_t>(prefix.size());
        last.uri = uri;
    }
    return uri;
}

// False means that the limit is reached, and then nothing has changed.
bool XmlTokenizer::bind(std::string_view prefix, std::string_view uri)
{
    if (bindings_.size() >= limits_.namespaces)
        return false;
    Binding b;
    // Offsets stay right when bindingText_ grows. The prefix is stored before the name, so
    // prefixAt also marks where the text ended before this binding; endTag cuts back to it.
    b.prefixAt = static_cast<std::uint32_t>(bindingText_.size());
    b.prefixLength = static_cast<std::uint32_t>(prefix.size());
    bindingText_.append(prefix);
    b.uriAt = static_cast<std::uint32_t>(bindingText_.size());
    b.uriLength = static_cast<std::uint32_t>(uri.size());
    bindingText_.append(uri);
    b.key = prefixKey(prefix);
    bindings_.push_back(b);
    forgetPrefixes();
    return true;
}

bool XmlTokenizer::repeatedQName(std::size_t n)
{
    // Up to 16 attributes, at most 120 pairs are compared, without sorting. Declarations are in
    // raw_ too, so a repeated xmlns:a is caught here.
    if (n <= 16) {
        for (std::size_t i = 1; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (raw_[i].qname.size() == raw_[j].qname.size() &&
                    sameBytes(raw_[i].qname.data(), raw_[j].qname.data(), raw_[i].qname.size()))
                    return true;
        return false;
    }
    // A long tag: sorted, twins are neighbours.
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
    // Sorts indices, so raw_ keeps the order of the tag.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) { return raw_[a].qname < raw_[b].qname; });
    for (std::size_t i = 1; i < n; ++i)
        if (raw_[order_[i]].qname == raw_[order_[i - 1]].qname)
            return true;
    return false;
}

bool XmlTokenizer::repeatedExpandedName(std::size_t n)
{
    // Only attributes in a namespace can be twins by expanded name and not by qname.
    if (n <= 16) {
        for (std::size_t i = 1; i < n; ++i) {
            const MarkupAttribute& a = attributes_[i];
            // An attribute without a namespace has its qname as its name, and those were compared
            // already.
            if (a.uri.empty())
                continue;
            for (std::size_t j = 0; j < i; ++j) {
                const MarkupAttribute& b = attributes_[j];
                if (b.name.size() == a.name.size() && sameBytes(b.name.data(), a.name.data(), a.name.size()) &&
                    b.uri == a.uri)
                    return true;
            }
        }
        return false;
    }
    order_.clear();
    for (std::uint32_t i = 0; i < n; ++i)
        if (!attributes_[i].uri.empty())
            order_.push_back(i);
    auto less = [&](std::uint32_t a, std::uint32_t b) {
        const MarkupAttribute& x = attributes_[a];
        const MarkupAttribute& y = attributes_[b];
        return x.name != y.name ? x.name < y.name : x.uri < y.uri;
    };
    std::sort(order_.begin(), order_.end(), less);
    // After sorting, a neighbour that is not less than the next one is equal to it in name and
    // namespace.
    for (std::size_t i = 1; i < order_.size(); ++i)
        if (!less(order_[i - 1], order_[i]))
            return true;
    return false;
}

// Reads the whole tag first and only then binds, reports and opens. More can therefore be returned
// anywhere in the loop: p is still at '<', and the tag is read anew without anything to take back.
XmlTokenizer::Step XmlTokenizer::startTag(const char*& p, const char* end)
{
    if (phase_ == Phase::Epilog)
        return fail(p, "a second root element");
    const char* q = p + 1;
    std::size_t colon;
    Step s;
    if (!asciiQName(q, end, colon)) {
        s = name(q, end, colon);
        if (s == Step::Bad)
            return fail(p + 1, "a malformed element name");
        if (s == Step::More)
            return s;
    }
    const std::string_view qname(p + 1, std::size_t(q - p - 1));
    // Drops the values of the tag before, so they must not be used once the next one begins.
    values_.clear();
    std::size_t count = 0; // attributes in raw_, declarations included
    bool empty = false;
    bool declares = false;
    while (true) {
        const char* const gap = q;
        q = skipSpaces(q, end);
        if (q == end)
            return Step::More;
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (q + 1 == end)
                return Step::More;
            if (q[1] != '>')
                return fail(q, "'/' not followed by '>' in a tag");
            q += 2;
            empty = true;
            break;
        }
        // No white space was skipped since the last name or value, as before c in <a b="1"c="2">.
        if (q == gap)
            return fail(q, "attributes not separated by white space");
        const char* const attributeName = q;
        std::size_t attributeColon;
        if (!asciiQName(q, end, attributeColon)) {
            s = name(q, end, attributeColon);
            if (s == Step::Bad)
                return fail(attributeName, "a malformed attribute name");
            if (s == Step::More)
                return s;
        }
        const std::string_view aqname(attributeName, std::size_t(q - attributeName));
        if (q < end && *q == '=') {
            ++q;
        } else {
            q = skipSpaces(q, end);
            if (q == end)
                return Step::More;
            if (*q != '=')
                return fail(q, "an attribute without a value");
            ++q;
        }
        q = skipSpaces(q, end);
        if (q == end)
            return Step::More;
        const char quote = *q;
        if (quote != '"' && quote != '\'')
            return fail(q, "an attribute value without quotes");
        ++q;
        // The extra attribute is reported once its closing quote is there; until then the tag
        // counts as unfinished.
        if (count >= limits_.attributes) {
            if (std::memchr(q, quote, std::size_t(end - q)) == nullptr)
                return Step::More;
            return fail(p, ("an element has more attributes than the limit of " + std::to_string(limits_.attributes)).c_str());
        }
        // Both arrays grow together, to 8, 16, 32 and so on, so attributes_ has a place for
        // whatever raw_ holds. They are not shrunk between tags.
        if (count == room_) {
            room_ = std::max<std::size_t>(8, 2 * room_);
            raw_.resize(room_);
            attributes_.resize(room_);
        }
        RawAttribute& a = raw_[count++];
        a.qname = aqname;
        a.colon = attributeColon == none ? noColon : static_cast<std::uint32_t>(attributeColon);
        // True for "xmlns" itself and for names with the colon right after it, at offset 5.
        // "xmlnsfoo" is an ordinary attribute. The length test comes first because the first byte
        // is read next.
        a.declaration = aqname.size() >= 5 && aqname[0] == 'x' &&
                        (attributeColon == none ? aqname.size() == 5 : attributeColon == 5) && aqname.substr(0, 5) == "xmlns";
        declares = declares || a.declaration;
        // The common value, plain ASCII, is found and checked in one go and kept as a view of the
        // input; any other is read again from its start.
        const auto& plain = quote == '"' ? plainInDoubleQuotes : plainInSingleQuotes;
        const char* r = q;
        while (r < end && plain[byte(*r)])
            ++r;
        if (r == end)
            return Step::More;
        if (*r == quote) {
            // No copy is made: the view points into the input and is good only while this tag is
            // handled.
            a.value = q;
            a.valueLength = static_cast<std::uint32_t>(r - q);
            q = r + 1;
            continue;
        }
        // The scan stopped at a byte that needs work, not at the quote. attributeValue expects the
        // whole value, so the closing quote is found first.
        const void* close = std::memchr(r, quote, std::size_t(end - r));
        if (close == nullptr)
            return Step::More;
        if (attributeValue(q, static_cast<const char*>(close), a) != Step::Done)
            return Step::Bad;
        q = static_cast<const char*>(close) + 1;
    }

    // The whole tag is there: now its namespaces, names and attributes.
    if (count > 1 && repeatedQName(count))
        return fail(p, "an attribute appears twice in one tag");
    // Used only after the last value is read, when values_ has stopped growing and its data no
    // longer moves.
    auto valueOf = [&](const RawAttribute& a) {
        return std::string_view(a.value != nullptr ? a.value : values_.data() + a.valueAt, a.valueLength);
    };
    std::size_t declarations = 0;
    std::size_t bindingsBefore = 0;
    std::size_t textBefore = 0;
    // Takes back this tag's bindings, for a failure after they were made and for an empty element,
    // which has no end tag to drop them.
    auto undo = [&] {
        if (declarations != 0) {
            bindings_.resize(bindingsBefore);
            bindingText_.resize(textBefore);
            forgetPrefixes();
        }
    };
    // Declarations are bound before a prefix is resolved, because they hold for the whole tag:
    // <w:p w:a="1" xmlns:w="u"> is correct.
    if (declares) {
        bindingsBefore = bindings_.size();
        textBefore = bindingText_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const RawAttribute& a = raw_[i];
            if (!a.declaration)
                continue;
            const std::string_view value = valueOf(a);
            const char* why = nullptr;
            if (a.colon == noColon) {
                // An empty value is allowed here: xmlns="" hides an outer default namespace.
                if (value == xmlNamespace || value == xmlnsNamespace)
                    why = "the default namespace bound to a reserved namespace name";
                else if (!bind({}, value))
                    why = namespaceLimit;
            } else {
                // Skips the six bytes of "xmlns:".
                const std::string_view prefix = a.qname.substr(6);
                if (prefix == "xmlns")
                    why = "the prefix xmlns declared";
                else if ((prefix == "xml") != (value == xmlNamespace))
                    why = "the prefix xml bound to another namespace name, or its name to another prefix";
                else if (value == xmlnsNamespace)
                    why = "a prefix bound to the xmlns namespace name";
                else if (value.empty())
                    why = "a prefix bound to an empty namespace name";
                else if (!bind(prefix, value))
                    why = namespaceLimit;
            }
            if (why != nullptr) {
                undo();
                if (why == namespaceLimit)
                    return fail(p, (std::string(why) + " of " + std::to_string(limits_.namespaces)).c_str());
                return fail(p, why);
            }
            // Counts successful bindings only; undo and, through open_, endTag depend on it.
            ++declarations;
        }
    }
    bool found = true;
    // Without a colon the empty prefix is looked up, so the element takes the default namespace.
    const std::size_t prefixLength = colon == none ? 0 : colon;
    const std::string_view uri = resolve(lastElement_, qname.substr(0, prefixLength), end, found);
    if (!found) {
        undo();
        return fail(p, "an element prefix that is not declared");
    }
    std::size_t n = 0;
    // Twins by expanded name that are not twins by qname need two prefixes.
    std::string_view firstPrefix;
    bool prefixes = false;
    for (std::size_t i = 0; i < count; ++i) {
        const RawAttribute& a = raw_[i];
        if (a.declaration)
            continue;
        // n counts without the declarations, so the handler sees the attributes packed together.
        MarkupAttribute& m = attributes_[n++];
        m.value = valueOf(a);
        if (a.colon == noColon) {
            // Unlike an element, an attribute without a prefix does not take the default
            // namespace.
            m.uri = {};
            m.name = a.qname;
            continue;
        }
        const std::string_view prefix = a.qname.substr(0, a.colon);
        m.uri = resolve(lastAttribute_, prefix, end, found);
        if (!found) {
            undo();
            return fail(p, "an attribute prefix that is not declared");
        }
        m.name = a.qname.substr(a.colon + 1);
        // A null pointer marks that no prefix was seen yet. The costly check runs only when two
        // differ, as in a:x and b:x, where both may lead to the same namespace.
        if (firstPrefix.data() == nullptr)
            firstPrefix = prefix;
        else if (!prefixes && prefix != firstPrefix)
            prefixes = true;
    }
    if (prefixes && repeatedExpandedName(n)) {
        undo();
        return fail(p, "an attribute appears twice in one tag under one namespace");
    }
    // depth_ counts the elements already open, so with a limit of 3 the fourth level is refused.
    // An empty element counts too.
    if (depth_ >= limits_.depth) {
        undo();
        return fail(p, ("elements nested deeper than the limit of " + std::to_string(limits_.depth) + " levels").c_str());
    }
    phase_ = Phase::Content;
    // The views passed here point into the input, values_ and bindingText_, so a handler that
    // wants to keep something must copy it during the call.
    handler_.start(uri, colon == none ? qname : qname.substr(colon + 1), attributes_.data(), n);
    if (failed_)
        return Step::Bad;
    if (empty) {
        // The bindings go only after start(), whose namespace names may point at them.
        undo();
        handler_.end();
        // Nothing is open around this element, so it was the root.
        if (open_.empty())
            phase_ = Phase::Epilog;
    } else {
        ++depth_;
        // Holds the offset of the name and not a pointer, as names_ may move when it grows.
        open_.push_back({static_cast<std::uint32_t>(namesUsed_), static_cast<std::uint32_t>(qname.size()),
                         static_cast<std::uint32_t>(declarations)});
        // The name and '>' as its end tag will have them, and room for words read past them.
        const std::size_t need = namesUsed_ + qname.size() + 1 + 16;
        if (names_.size() < need)
            names_.resize(std::max(need, 2 * names_.size()));
        char* to = names_.data() + namesUsed_;
        // Two fixed copies replace one of variable length, if the input has 16 bytes to read. What
        // they carry beyond the name is overwritten or ignored.
        if (qname.size() <= 16 && end - qname.data() >= 16) {
            std::memcpy(to, qname.data(), 8);
            std::memcpy(to + 8, qname.data() + 8, 8);
        } else {
            std::memcpy(to, qname.data(), qname.size());
        }
        // Has to come after the copy, which may have written over this place.
        to[qname.size()] = '>';
        namesUsed_ += qname.size() + 1;
    }
    p = q;
    return failed_ ? Step::Bad : Step::Done;
}

XmlTokenizer::Step XmlTokenizer::endTag(const char*& p, const char* end)
{
    if (open_.empty())
        return fail(p, "an end tag without a start tag");
    // A copy, because the entry is popped before its fields are used for the last time.
    const Open top = open_.back();
    const char* q = p + 2;
    // The common end tag: the name of the innermost element and '>', straight after "</".
    const char* const open = names_.data() + top.nameAt;
    // Comparing '>' along with the name keeps "w:p" from matching the start of "w:pPr". For "w:p"
    // four bytes are compared.
    const std::size_t n = top.nameLength + 1;
    if (n <= 8 && end - q >= 8 ? ((load8(q) ^ load8(open)) & lowBytes(n)) == 0
                               : std::size_t(end - q) >= n && sameBytes(q, open, n)) {
        q += top.nameLength;
    } else {
        // Reached for white space before '>', for a tag that is cut off, and for a name that does
        // not match. Like the quick way, it leaves q on '>'.
        std::size_t colon;
        const Step s = name(q, end, colon);
        if (s == Step::Bad)
            return fail(p, "a malformed end tag");
        if (s == Step::More)
            return s;
        const std::string_view qname(p + 2, std::size_t(q - p - 2));
        while (q < end && isSpace(*q))
            ++q;
        if (q == end)
            return Step::More;
        if (*q != '>')
            return fail(q, "a malformed end tag");
        if (qname != std::string_view(names_.data() + top.nameAt, top.nameLength))
            return fail(p, "an end tag that does not match its start tag");
    }
    open_.pop_back();
    --depth_;
    // names_ works as a stack: the space is used again by the next element opened.
    namesUsed_ = top.nameAt;
    if (top.bindings != 0) {
        // With five bindings of which this element made two, keep is 3, and bindings_[3] is its
        // first. That entry tells where the text ends, so the text has to be cut before the entry
        // is removed.
        const std::size_t keep = bindings_.size() - top.bindings;
        bindingText_.resize(bindings_[keep].prefixAt);
        bindings_.resize(keep);
        forgetPrefixes();
    }
    if (open_.empty())
        phase_ = Phase::Epilog;
    handler_.end();
    p = q + 1;
    return failed_ ? Step::Bad : Step::Done;
}

// Done leaves q on a stop byte, which need not be the real end; the caller checks what follows and
// must step over it before calling again. returns is set when a carriage return is passed and is
// not cleared here.
XmlTokenizer::Step XmlTokenizer::characterData(const char*& q, const char* end, char stop, bool& returns)
{
    // Comments, CDATA sections and processing instructions: any Char up to their end, which
    // begins with stop.
    while (true) {
        while (end - q >= 8) {
            const std::uint64_t x = load8(q);
            const std::uint64_t stops = controlOrHigh(x) | bytesEqual(x, stop);
            if (stops != 0) {
                q += std::countr_zero(stops) / 8;
                break;
            }
            q += 8;
        }
        if (q == end)
            return Step::More;
        const auto c = static_cast<unsigned char>(*q);
        if (c == byte(stop))
            return Step::Done;
        // decode expects a first byte that is not ASCII, so this test has to stand before it.
        if (c >= 0x80) {
            std::uint32_t cp;
            std::size_t n;
            const Decoded d = decode(q, end, cp, n);
            if (d == Decoded::More)
                return Step::More;
            if (d == Decoded::Bad || !isChar(cp))
                return fail(q, "a character that XML does not allow");
            q += n;
        } else if (c < 0x20 && !isSpace(char(c))) {
            return fail(q, "a character that XML does not allow");
        } else {
            returns = returns || c == '\r';
            ++q;
        }
    }
}

XmlTokenizer::Step XmlTokenizer::comment(const char*& p, const char* end)
{
    const char* q = p + 4;
    bool returns = false;
    while (true) {
        const Step s = characterData(q, end, '-', returns);
        if (s != Step::Done)
            return s;
        // Two bytes after the '-' are needed to tell a single dash from "--" and from the end.
        if (end - q < 3)
            return Step::More;
        if (q[1] == '-') {
            if (q[2] != '>')
                return fail(q, "'--' inside a comment");
            break;
        }
        ++q;
    }
    // After a comment an XML declaration is no longer at the start and is refused.
    if (phase_ == Phase::Start)
        phase_ = Phase::Prolog;
    p = q + 3;
    // The handler learns that something stood here, but not the comment's text.
    handler_.boundary();
    return failed_ ? Step::Bad : Step::Done;
}

XmlTokenizer::Step XmlTokenizer::cdata(const char*& p, const char* end)
{
    if (phase_ != Phase::Content)
        return fail(p, "a CDATA section outside the root element");
    // The text begins after the nine bytes of "<![CDATA[".
    const char* const body = p + 9;
    const char* q = body;
    bool returns = false;
    while (true) {
        const Step s = characterData(q, end, ']', returns);
        if (s != Step::Done)
            return s;
        if (end - q < 3)
            return Step::More;
        if (q[1] == ']' && q[2] == '>')
            break;
        // A bracket that does not begin "]]>" is data. In "]]]>" the first is stepped over and the
        // second begins the end, so the section holds "]".
        ++q;
    }
    // Without a carriage return the section can be passed as a view of the input. An empty section
    // is reported too.
    if (!returns) {
        handler_.cdata({body, std::size_t(q - body)});
    } else {
        scratch_.clear();
        // Turns "\r\n" and a lone '\r' into one line feed, as text() does. The section is complete
        // here, so no pair is cut in two.
        for (const char* r = body; r < q; ++r) {
            if (*r == '\r') {
                scratch_.push_back('\n');
                if (r + 1 < q && r[1] == '\n')
                    ++r;
            } else {
                scratch_.push_back(*r);
            }
        }
        handler_.cdata(scratch_);
    }
    p = q + 3;
    return failed_ ? Step::Bad : Step::Done;
}

XmlTokenizer::Step XmlTokenizer::instruction(const char*& p, const char* end)
{
    const char* q = p + 2;
    std::size_t colon;
    const Step s = name(q, end, colon);
    if (s == Step::More)
        return s;
    // A colon is not allowed in a target, though name() accepts one.
    if (s == Step::Bad || colon != none)
        return fail(p, "a malformed processing instruction target");
    const std::string_view target(p + 2, std::size_t(q - p - 2));
    // Setting the bit 0x20 turns a capital into its small letter, so "XML" and "Xml" are refused
    // with "xml".
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
        (target[2] | 0x20) == 'l') {
        if (target == "xml" && phase_ == Phase::Start)
            return declaration(p, end);
        return fail(p, "the processing instruction target 'xml' is reserved, or an XML declaration not at the start");
    }
    if (q == end)
        return Step::More;
    // The target ends the instruction at once or is followed by white space: "<?pi?x?>" is
    // not a target "pi" with data "?x".
    if (*q == '?') {
        if (q + 1 == end)
            return Step::More;
        if (q[1] != '>')
            return fail(q, "a malformed processing instruction");
    } else if (!isSpace(*q)) {
        return fail(q, "a malformed processing instruction");
    }
    bool returns = false;
    while (true) {
        const Step s = characterData(q, end, '?', returns);
        if (s != Step::Done)
            return s;
        if (q + 1 == end)
            return Step::More;
        if (q[1] == '>')
            break;
        // A '?' without '>' after it belongs to the data.
        ++q;
    }
    if (phase_ == Phase::Start)
        phase_ = Phase::Prolog;
    p = q + 2;
    handler_.boundary();
    return failed_ ? Step::Bad : Step::Done;
}

XmlTokenizer::Step XmlTokenizer::declaration(const char*& p, const char* end)
{
    // Nothing valid inside a declaration holds '?', so the first "?>" ends it.
    const char* close = p + 5;
    while (true) {
        // Finds the end first, so the steps below can read up to close without asking for more
        // input.
        close = static_cast<const char*>(std::memchr(close, '?', std::size_t(end - close)));
        if (close == nullptr || close + 1 == end)
            return Step::More;
        if (close[1] == '>')
            break;
        ++close;
    }
    const char* q = p + 5;
    // Reports the place that reading has reached, since q is captured by reference.
    auto bad = [&](const char* why) { return fail(q, why); };
    auto spaces = [&] {
        const char* const from = q;
        while (q < close && isSpace(*q))
            ++q;
        return q != from;
    };
    // One pseudo-attribute: S name S? '=' S? quoted value; false when the name is not next.
    auto pseudo = [&](std::string_view key, std::string_view& value) {
        // q is put back on every failure, so an optional part that is missing leaves no trace and
        // the next one can still find its white space.
        const char* const back = q;
        if (!spaces() || !startsWith(q, close, key)) {
            q = back;
            return false;
        }
        q += key.size();
        spaces();
        if (q == close || *q != '=') {
            q = back;
            return false;
        }
        ++q;
        spaces();
        if (q == close || (*q != '"' && *q != '\'')) {
            q = back;
            return false;
        }
        const void* v = std::memchr(q + 1, *q, std::size_t(close - q - 1));
        if (v == nullptr) {
            q = back;
            return false;
        }
        value = std::string_view(q + 1, std::size_t(static_cast<const char*>(v) - q - 1));
        q = static_cast<const char*>(v) + 1;
        return true;
    };
    std::string_view version;
    if (!pseudo("version", version))
        return bad("an XML declaration without a version");
    // Takes "1.0", "1.1" and "1.10", but not "1.", which has no digit after the point.
    if (version.size() < 3 || version.substr(0, 2) != "1." ||
        !std::all_of(version.begin() + 2, version.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return bad("an XML version other than 1.x");
    std::string_view encoding;
    // Only the form of the name is checked here; it does not change how the bytes are read.
    if (pseudo("encoding", encoding)) {
        auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        if (encoding.empty() || !letter(encoding[0]) ||
            !std::all_of(encoding.begin(), encoding.end(), [&](char c) {
                return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
            }))
            return bad("a malformed encoding name");
    }
    std::string_view standalone;
    if (pseudo("standalone", standalone) && standalone != "yes" && standalone != "no")
        return bad("standalone neither 'yes' nor 'no'");
    spaces();
    // Parts are tried in a fixed order, so an unknown one, or an encoding after standalone, is
    // left over and refused here.
    if (q != close)
        return bad("a malformed XML declaration");
    // A second declaration is refused from here on.
    phase_ = Phase::Prolog;
    p = close + 2;
    return Step::Done;
}

} // namespace orvel::docx::detail
