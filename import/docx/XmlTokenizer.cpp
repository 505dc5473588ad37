// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlTokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace orvel::docx::detail {

namespace {

constexpr std::string_view xmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view xmlnsNamespace = "http://www.w3.org/2000/xmlns/";
constexpr std::size_t none = std::string_view::npos;
constexpr const char* namespaceLimit = "more namespace declarations in scope than the limit";

// What an ASCII byte may be in a name: 0 nothing, 1 a later character only, 2 any character.
constexpr std::array<std::uint8_t, 128> asciiNameTable = [] {
    std::array<std::uint8_t, 128> t{};
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = 2;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = 2;
    t['_'] = 2;
    t[':'] = 2;
    for (int c = '0'; c <= '9'; ++c)
        t[c] = 1;
    t['-'] = 1;
    t['.'] = 1;
    return t;
}();

// Bytes that character data takes as they are: printable ASCII but for the few that mean
// something, tab and line feed.
constexpr std::array<bool, 256> plainTextTable = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c)
        t[c] = true;
    t['<'] = t['&'] = t[']'] = false;
    t['\t'] = t['\n'] = true;
    return t;
}();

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

constexpr bool isNameStart(std::uint32_t c)
{
    if (c < 0x80)
        return asciiNameTable[c] == 2;
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool isNameChar(std::uint32_t c)
{
    if (c < 0x80)
        return asciiNameTable[c] != 0;
    return isNameStart(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

enum class Decoded : std::uint8_t { Ok, More, Bad };

// One UTF-8 sequence at p (whose first byte is not ASCII), strictly: no overlong form, no
// surrogate, nothing above U+10FFFF.
Decoded decode(const char* p, const char* end, std::uint32_t& c, std::size_t& length)
{
    const auto b0 = static_cast<unsigned char>(p[0]);
    std::uint32_t min = 0;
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
    for (std::size_t i = 1; i < length; ++i) {
        if (p + i >= end)
            return Decoded::More;
        const auto b = static_cast<unsigned char>(p[i]);
        if ((b & 0xC0) != 0x80)
            return Decoded::Bad;
        c = (c << 6) | (b & 0x3Fu);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return Decoded::Bad;
    return Decoded::Ok;
}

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
    const std::size_t n = std::min(std::size_t(end - p), s.size());
    return std::memcmp(p, s.data(), n) == 0;
}

} // namespace

XmlTokenizer::XmlTokenizer(MarkupHandler& handler, Limits limits) : handler_(handler), limits_(limits) {}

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
        std::size_t line = lines_;
        if (where != nullptr && base_ != nullptr && where >= base_)
            line += static_cast<std::size_t>(std::count(base_, where, '\n'));
        failed_ = true;
        error_ = "line " + std::to_string(line) + ": " + why;
    }
    return false;
}

void XmlTokenizer::emit(std::string_view text)
{
    if (!text.empty())
        handler_.characters(text);
}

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
        if (used >= had) {
            p += used - had;
            pending_.clear();
            break;
        }
        pending_.erase(0, used);
        p += take;
    }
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
        parse(pending_.data(), pending_.data() + pending_.size(), true);
        if (failed_)
            return false;
        pending_.clear();
    }
    base_ = nullptr;
    if (phase_ == Phase::Content)
        return refuse(nullptr, "the document ends before its root element is closed");
    if (phase_ != Phase::Epilog)
        return refuse(nullptr, "the document has no root element");
    return true;
}

std::size_t XmlTokenizer::parse(const char* begin, const char* end, bool final)
{
    base_ = begin;
    const char* p = begin;
    while (p < end && !failed_) {
        Step step;
        if (*p != '<') {
            step = phase_ == Phase::Content ? text(p, end, final) : outsideText(p, end, final);
        } else if (end - p < 2) {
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
                if (startsWith(p, end, "<!--"))
                    step = comment(p, end);
                else if (startsWith(p, end, "<![CDATA["))
                    step = cdata(p, end);
                else if (couldStart(p, end, "<!--") || couldStart(p, end, "<![CDATA["))
                    step = Step::More;
                else if (couldStart(p, end, "<!DOCTYPE"))
                    step = refuse(p, "a document type declaration is not allowed") ? Step::Done : Step::Bad;
                else
                    step = refuse(p, "markup of an unknown kind") ? Step::Done : Step::Bad;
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
    lines_ += static_cast<std::size_t>(std::count(begin, p, '\n'));
    return static_cast<std::size_t>(p - begin);
}

XmlTokenizer::Step XmlTokenizer::text(const char*& p, const char* end, bool final)
{
    const char* run = p;
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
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
            if (d == Decoded::More && !final) {
                emit({run, std::size_t(p - run)});
                return Step::More;
            }
            if (d != Decoded::Ok || !isChar(cp))
                return refuse(p, "a character that XML does not allow") ? Step::Done : Step::Bad;
            p += length;
            continue;
        }
        emit({run, std::size_t(p - run)});
        if (failed_)
            return Step::Bad;
        if (c == '&') {
            scratch_.clear();
            const char* q = p;
            const Step s = reference(q, end, scratch_) ? Step::Done : (failed_ ? Step::Bad : Step::More);
            if (s == Step::More && !final)
                return Step::More;
            if (s != Step::Done)
                return refuse(p, "a malformed reference") ? Step::Done : Step::Bad;
            emit(scratch_);
            p = q;
        } else if (c == ']') {
            if (end - p < 3 && !final && couldStart(p, end, "]]>"))
                return Step::More;
            if (startsWith(p, end, "]]>"))
                return refuse(p, "the sequence ']]>' is not allowed in text") ? Step::Done : Step::Bad;
            emit({p, 1});
            ++p;
        } else if (c == '\r') {
            if (p + 1 == end && !final)
                return Step::More;
            emit("\n");
            p += (p + 1 < end && p[1] == '\n') ? 2 : 1;
        } else {
            return refuse(p, "a character that XML does not allow") ? Step::Done : Step::Bad;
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
        phase_ = phase_ == Phase::Start ? Phase::Prolog : phase_;
        ++p;
    }
    if (p == end || *p == '<')
        return Step::Done;
    return refuse(p, phase_ == Phase::Epilog ? "content after the root element"
                                             : "content before the root element")
               ? Step::Done
               : Step::Bad;
}

XmlTokenizer::Step XmlTokenizer::name(const char*& p, const char* end, std::size_t& colon)
{
    colon = none;
    const char* q = p;
    bool first = true;
    bool afterColon = false;
    // Nearly every name is ASCII without a colon, or one such name joined to another by a colon.
    if (q < end && static_cast<unsigned char>(*q) < 0x80 && asciiNameTable[static_cast<unsigned char>(*q)] == 2 &&
        *q != ':') {
        ++q;
        while (q < end && static_cast<unsigned char>(*q) < 0x80 && asciiNameTable[static_cast<unsigned char>(*q)] != 0 &&
               *q != ':')
            ++q;
        first = false;
    }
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
        if ((first || afterColon) && !isNameStart(cp))
            return Step::Bad;
        first = afterColon = false;
        q += length;
    }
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
            value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + d, 0x110000);
        }
        if (q == end)
            return false;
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

XmlTokenizer::Step XmlTokenizer::attributeValue(const char* begin, const char* end, std::uint32_t& at,
                                                std::uint32_t& length)
{
    at = static_cast<std::uint32_t>(values_.size());
    const char* p = begin;
    const char* run = p;
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c < 0x80 && c != '<' && c != '&') {
            ++p;
            continue;
        }
        if (c >= 0x80) {
            std::uint32_t cp;
            std::size_t n;
            if (decode(p, end, cp, n) != Decoded::Ok || !isChar(cp))
                return refuse(p, "a character that XML does not allow") ? Step::Done : Step::Bad;
            p += n;
            continue;
        }
        values_.append(run, p);
        if (c == '<')
            return refuse(p, "'<' in an attribute value") ? Step::Done : Step::Bad;
        if (c == '&') {
            if (!reference(p, end, values_))
                return refuse(p, "a malformed reference") ? Step::Done : Step::Bad;
        } else if (c == '\t' || c == '\n') {
            values_.push_back(' ');
            ++p;
        } else if (c == '\r') {
            values_.push_back(' ');
            p += (p + 1 < end && p[1] == '\n') ? 2 : 1;
        } else {
            return refuse(p, "a character that XML does not allow") ? Step::Done : Step::Bad;
        }
        run = p;
    }
    values_.append(run, p);
    length = static_cast<std::uint32_t>(values_.size() - at);
    return Step::Done;
}

std::string_view XmlTokenizer::lookup(std::string_view prefix, bool& found) const
{
    found = true;
    if (prefix.size() == 3 && prefix == "xml")
        return xmlNamespace;
    for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b)
        if (b->prefixLength == prefix.size() &&
            (prefix.empty() || std::memcmp(bindingText_.data() + b->prefixAt, prefix.data(), prefix.size()) == 0))
            return {bindingText_.data() + b->uriAt, b->uriLength};
    found = prefix.empty();
    return {};
}

bool XmlTokenizer::bind(std::string_view prefix, std::string_view uri)
{
    if (bindings_.size() >= limits_.namespaces)
        return false;
    Binding b;
    b.prefixAt = static_cast<std::uint32_t>(bindingText_.size());
    b.prefixLength = static_cast<std::uint32_t>(prefix.size());
    bindingText_.append(prefix);
    b.uriAt = static_cast<std::uint32_t>(bindingText_.size());
    b.uriLength = static_cast<std::uint32_t>(uri.size());
    bindingText_.append(uri);
    bindings_.push_back(b);
    return true;
}

XmlTokenizer::Step XmlTokenizer::startTag(const char*& p, const char* end)
{
    if (phase_ == Phase::Epilog)
        return refuse(p, "a second root element") ? Step::Done : Step::Bad;
    const char* q = p + 1;
    std::size_t colon;
    Step s = name(q, end, colon);
    if (s == Step::Bad)
        return refuse(p + 1, "a malformed element name") ? Step::Done : Step::Bad;
    if (s == Step::More)
        return s;
    const std::string_view qname(p + 1, std::size_t(q - p - 1));
    raw_.clear();
    values_.clear();
    bool empty = false;
    while (true) {
        const char* const gap = q;
        while (q < end && isSpace(*q))
            ++q;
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
                return refuse(q, "'/' not followed by '>' in a tag") ? Step::Done : Step::Bad;
            q += 2;
            empty = true;
            break;
        }
        if (q == gap)
            return refuse(q, "attributes not separated by white space") ? Step::Done : Step::Bad;
        const char* const attributeName = q;
        std::size_t attributeColon;
        s = name(q, end, attributeColon);
        if (s == Step::Bad)
            return refuse(attributeName, "a malformed attribute name") ? Step::Done : Step::Bad;
        if (s == Step::More)
            return s;
        const std::string_view aqname(attributeName, std::size_t(q - attributeName));
        while (q < end && isSpace(*q))
            ++q;
        if (q == end)
            return Step::More;
        if (*q != '=')
            return refuse(q, "an attribute without a value") ? Step::Done : Step::Bad;
        ++q;
        while (q < end && isSpace(*q))
            ++q;
        if (q == end)
            return Step::More;
        const char quote = *q;
        if (quote != '"' && quote != '\'')
            return refuse(q, "an attribute value without quotes") ? Step::Done : Step::Bad;
        ++q;
        const void* close = std::memchr(q, quote, std::size_t(end - q));
        if (close == nullptr)
            return Step::More;
        if (raw_.size() >= limits_.attributes)
            return refuse(p, ("an element has more attributes than the limit of " +
                              std::to_string(limits_.attributes)).c_str())
                       ? Step::Done
                       : Step::Bad;
        RawAttribute a{aqname, attributeColon, 0, 0, {}};
        if (attributeValue(q, static_cast<const char*>(close), a.valueAt, a.valueLength) != Step::Done)
            return Step::Bad;
        raw_.push_back(a);
        q = static_cast<const char*>(close) + 1;
    }

    // The whole tag is there: now its namespaces, names and attributes.
    for (std::size_t i = 0; i < raw_.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (raw_[i].qname == raw_[j].qname)
                return refuse(p, "an attribute appears twice in one tag") ? Step::Done : Step::Bad;
    const std::size_t bindingsBefore = bindings_.size();
    const std::size_t textBefore = bindingText_.size();
    auto undo = [&] {
        bindings_.resize(bindingsBefore);
        bindingText_.resize(textBefore);
    };
    std::size_t declarations = 0;
    for (RawAttribute& a : raw_) {
        const std::string_view value(values_.data() + a.valueAt, a.valueLength);
        const char* why = nullptr;
        if (a.colon == none && a.qname == "xmlns") {
            if (value == xmlNamespace || value == xmlnsNamespace)
                why = "the default namespace bound to a reserved namespace name";
            else if (!bind({}, value))
                why = namespaceLimit;
        } else if (a.colon == 5 && a.qname.substr(0, 5) == "xmlns") {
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
        } else {
            continue;
        }
        if (why != nullptr) {
            undo();
            if (why == namespaceLimit)
                return refuse(p, (std::string(why) + " of " + std::to_string(limits_.namespaces)).c_str())
                           ? Step::Done
                           : Step::Bad;
            return refuse(p, why) ? Step::Done : Step::Bad;
        }
        a.qname = {};
        ++declarations;
    }
    bool found = true;
    const std::string_view uri =
        lookup(colon == none ? std::string_view() : qname.substr(0, colon), found);
    if (!found) {
        undo();
        return refuse(p, "an element prefix that is not declared") ? Step::Done : Step::Bad;
    }
    attributes_.clear();
    for (RawAttribute& a : raw_) {
        if (a.qname.data() == nullptr)
            continue;
        if (a.colon != none) {
            a.uri = lookup(a.qname.substr(0, a.colon), found);
            if (!found) {
                undo();
                return refuse(p, "an attribute prefix that is not declared") ? Step::Done : Step::Bad;
            }
            for (const MarkupAttribute& b : attributes_)
                if (!b.uri.empty() && b.uri == a.uri && b.name == a.qname.substr(a.colon + 1)) {
                    undo();
                    return refuse(p, "an attribute appears twice in one tag under one namespace")
                               ? Step::Done
                               : Step::Bad;
                }
        }
        attributes_.push_back({a.uri, a.colon == none ? a.qname : a.qname.substr(a.colon + 1),
                               {values_.data() + a.valueAt, a.valueLength}});
    }
    if (open_.size() >= limits_.depth) {
        undo();
        return refuse(p, ("elements nested deeper than the limit of " + std::to_string(limits_.depth) + " levels")
                             .c_str())
                   ? Step::Done
                   : Step::Bad;
    }
    phase_ = Phase::Content;
    handler_.start(uri, colon == none ? qname : qname.substr(colon + 1), attributes_.data(),
                   attributes_.size());
    if (failed_)
        return Step::Bad;
    if (empty) {
        undo();
        handler_.end();
        if (open_.empty())
            phase_ = Phase::Epilog;
    } else {
        open_.push_back({static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(qname.size()),
                         static_cast<std::uint32_t>(declarations)});
        names_.append(qname);
    }
    p = q;
    return failed_ ? Step::Bad : Step::Done;
}

XmlTokenizer::Step XmlTokenizer::endTag(const char*& p, const char* end)
{
    if (open_.empty())
        return refuse(p, "an end tag without a start tag") ? Step::Done : Step::Bad;
    const char* q = p + 2;
    std::size_t colon;
    const Step s = name(q, end, colon);
    if (s == Step::Bad)
        return refuse(p, "a malformed end tag") ? Step::Done : Step::Bad;
    if (s == Step::More)
        return s;
    const std::string_view qname(p + 2, std::size_t(q - p - 2));
    while (q < end && isSpace(*q))
        ++q;
    if (q == end)
        return Step::More;
    if (*q != '>')
        return refuse(q, "a malformed end tag") ? Step::Done : Step::Bad;
    const Open top = open_.back();
    if (qname != std::string_view(names_.data() + top.nameAt, top.nameLength))
        return refuse(p, "an end tag that does not match its start tag") ? Step::Done : Step::Bad;
    open_.pop_back();
    names_.resize(top.nameAt);
    const std::size_t keep = bindings_.size() - top.bindings;
    if (top.bindings != 0) {
        bindingText_.resize(bindings_[keep].prefixAt);
        bindings_.resize(keep);
    }
    if (open_.empty())
        phase_ = Phase::Epilog;
    handler_.end();
    p = q + 1;
    return failed_ ? Step::Bad : Step::Done;
}

XmlTokenizer::Step XmlTokenizer::comment(const char*& p, const char* end)
{
    const char* q = p + 4;
    while (true) {
        if (q == end)
            return Step::More;
        const auto c = static_cast<unsigned char>(*q);
        if (c == '-') {
            if (end - q < 3)
                return Step::More;
            if (q[1] == '-') {
                if (q[2] != '>')
                    return refuse(q, "'--' inside a comment") ? Step::Done : Step::Bad;
                break;
            }
            ++q;
        } else if (c >= 0x80) {
            std::uint32_t cp;
            std::size_t n;
            const Decoded d = decode(q, end, cp, n);
            if (d == Decoded::More)
                return Step::More;
            if (d == Decoded::Bad || !isChar(cp))
                return refuse(q, "a character that XML does not allow") ? Step::Done : Step::Bad;
            q += n;
        } else if (c < 0x20 && !isSpace(char(c))) {
            return refuse(q, "a character that XML does not allow") ? Step::Done : Step::Bad;
        } else {
            ++q;
        }
    }
    if (phase_ == Phase::Start)
        phase_ = Phase::Prolog;
    p = q + 3;
    handler_.boundary();
    return failed_ ? Step::Bad : Step::Done;
}

XmlTokenizer::Step XmlTokenizer::cdata(const char*& p, const char* end)
{
    if (phase_ != Phase::Content)
        return refuse(p, "a CDATA section outside the root element") ? Step::Done : Step::Bad;
    const char* const body = p + 9;
    const char* q = body;
    bool returns = false;
    while (true) {
        if (q == end)
            return Step::More;
        const auto c = static_cast<unsigned char>(*q);
        if (c == ']') {
            if (end - q < 3)
                return Step::More;
            if (q[1] == ']' && q[2] == '>')
                break;
            ++q;
        } else if (c >= 0x80) {
            std::uint32_t cp;
            std::size_t n;
            const Decoded d = decode(q, end, cp, n);
            if (d == Decoded::More)
                return Step::More;
            if (d == Decoded::Bad || !isChar(cp))
                return refuse(q, "a character that XML does not allow") ? Step::Done : Step::Bad;
            q += n;
        } else if (c < 0x20 && !isSpace(char(c))) {
            return refuse(q, "a character that XML does not allow") ? Step::Done : Step::Bad;
        } else {
            returns = returns || c == '\r';
            ++q;
        }
    }
    if (!returns) {
        handler_.cdata({body, std::size_t(q - body)});
    } else {
        scratch_.clear();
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
    if (s == Step::Bad || colon != none)
        return refuse(p, "a malformed processing instruction target") ? Step::Done : Step::Bad;
    const std::string_view target(p + 2, std::size_t(q - p - 2));
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
        (target[2] | 0x20) == 'l') {
        if (target == "xml" && phase_ == Phase::Start)
            return declaration(p, end);
        return refuse(p, "the processing instruction target 'xml' is reserved, or an XML declaration "
                         "not at the start")
                   ? Step::Done
                   : Step::Bad;
    }
    if (q == end)
        return Step::More;
    if (*q != '?' && !isSpace(*q))
        return refuse(q, "a malformed processing instruction") ? Step::Done : Step::Bad;
    while (true) {
        if (q == end)
            return Step::More;
        const auto c = static_cast<unsigned char>(*q);
        if (c == '?') {
            if (q + 1 == end)
                return Step::More;
            if (q[1] == '>')
                break;
            ++q;
        } else if (c >= 0x80) {
            std::uint32_t cp;
            std::size_t n;
            const Decoded d = decode(q, end, cp, n);
            if (d == Decoded::More)
                return Step::More;
            if (d == Decoded::Bad || !isChar(cp))
                return refuse(q, "a character that XML does not allow") ? Step::Done : Step::Bad;
            q += n;
        } else if (c < 0x20 && !isSpace(char(c))) {
            return refuse(q, "a character that XML does not allow") ? Step::Done : Step::Bad;
        } else {
            ++q;
        }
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
        close = static_cast<const char*>(std::memchr(close, '?', std::size_t(end - close)));
        if (close == nullptr || close + 1 == end)
            return Step::More;
        if (close[1] == '>')
            break;
        ++close;
    }
    const char* q = p + 5;
    auto bad = [&](const char* why) { return refuse(q, why) ? Step::Done : Step::Bad; };
    auto spaces = [&] {
        const char* const from = q;
        while (q < close && isSpace(*q))
            ++q;
        return q != from;
    };
    // One pseudo-attribute: S name S? '=' S? quoted value; false when the name is not next.
    auto pseudo = [&](std::string_view key, std::string_view& value) {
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
    if (version.size() < 3 || version.substr(0, 2) != "1." ||
        !std::all_of(version.begin() + 2, version.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return bad("an XML version other than 1.x");
    std::string_view encoding;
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
    if (q != close)
        return bad("a malformed XML declaration");
    phase_ = Phase::Prolog;
    p = close + 2;
    return Step::Done;
}

} // namespace orvel::docx::detail
