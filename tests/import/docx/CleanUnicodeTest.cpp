// SPDX-License-Identifier: GPL-3.0-or-later
#include "docx/DocxText.h"
#include "import/docx/Transcode.h"
#include "import/docx/UnicodeFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using orvel::docx::cleanUnicode;

// Checks the filter that drops characters XML 1.0 forbids, in its UTF-16 form, which returns a new
// string, and its UTF-8 form, which shortens a buffer in place, and also the count of UTF-16 units
// in UTF-8 text. Named cases pin single rules, and a sweep over all 65536 code units pins the
// whole UTF-16 rule. The remaining tests slide characters across offsets, since code that works in
// wide steps can go wrong just where a sequence straddles two of them.
struct CleanCase {
    const char* name;
    std::u16string input;
    std::u16string expected;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the struct
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const CleanCase& c) { return os << c.name; }

class CleanUnicodeTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanUnicodeTest, keepsExactlyWhatXmlAllows)
{
    const CleanCase& c = GetParam();
    EXPECT_EQ(cleanUnicode(c.input), c.expected);
    // Idempotent: what survived once survives again, unchanged.
    EXPECT_EQ(cleanUnicode(cleanUnicode(c.input)), c.expected);
}

const std::u16string astral = u"\U0001F600"; // a well-formed pair D83D DE00

INSTANTIATE_TEST_SUITE_P(
    Units, CleanUnicodeTest,
    ::testing::Values(
        CleanCase{"empty", u"", u""},
        CleanCase{"tabLineFeedCarriageReturnKept", u"a\tb\nc\rd\r\n", u"a\tb\nc\rd\r\n"},
        CleanCase{"otherC0ControlsRemoved",
                  std::u16string(u"\u0000\u0001\u0008\u000B\u000C\u000E\u001F", 7) + u"x", u"x"},
        CleanCase{"spaceAndDelAndC1Kept", u" \u007F\u0080\u0085\u009F\u00A0", u" \u007F\u0080\u0085\u009F\u00A0"},
        CleanCase{"lineSeparatorHangulCjkKept", u"\u2028\uAC00\u4E2D\uD7FF", u"\u2028\uAC00\u4E2D\uD7FF"},
        CleanCase{"privateUseAndCompatibilityKept", u"\uE000\uF8FF\uF900\uFB01", u"\uE000\uF8FF\uF900\uFB01"},
        CleanCase{"fullwidthPunctuationKept", u"\uFF01\uFF0C\uFF5E", u"\uFF01\uFF0C\uFF5E"},
        CleanCase{"byteOrderMarkAndReplacementKept", u"\uFEFF\uFFFD", u"\uFEFF\uFFFD"},
        CleanCase{"nonCharactersFffeFfffRemoved", u"a\uFFFEb\uFFFFc", u"abc"},
        CleanCase{"wellFormedPairKept", u"a" + astral + u"b", u"a" + astral + u"b"},
        CleanCase{"highestPairKept", u"\U0010FFFF", u"\U0010FFFF"},
        CleanCase{"loneHighRemoved", std::u16string{u'a', 0xD83D, u'b'}, u"ab"},
        CleanCase{"loneLowRemoved", std::u16string{u'a', 0xDE00, u'b'}, u"ab"},
        CleanCase{"reversedPairRemoved", std::u16string{0xDE00, 0xD83D}, u""},
        CleanCase{"highAtEndRemoved", std::u16string{u'a', 0xD83D}, u"a"},
        CleanCase{"doubleHighThenLowKeepsThePair", std::u16string{0xD83D, 0xD83D, 0xDE00},
                  std::u16string{0xD83D, 0xDE00}},
        // Longer than one SIMD step, with removals at and around the step edges.
        CleanCase{"removalsAcrossBlockEdges",
                  std::u16string(15, u'x') + u'\u0001' + std::u16string(16, u'y') + u'\uFFFF' +
                      std::u16string(40, u'z'),
                  std::u16string(15, u'x') + std::u16string(16, u'y') + std::u16string(40, u'z')},
        CleanCase{"pairAcrossBlockEdge",
                  std::u16string(15, u'x') + astral + std::u16string(20, u'y'),
                  std::u16string(15, u'x') + astral + std::u16string(20, u'y')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CleanUnicode, everyBmpUnitIsKeptOrRemovedByTheRule)
{
    std::u16string all;
    // The counter is wider than char16_t, which would wrap from FFFF to 0 and never end the loop.
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        all.push_back(static_cast<char16_t>(c));
    // What survives, written out: TAB, LF, CR, U+0020-U+D7FF, then DBFF DC00 (the only pair the
    // sweep forms, kept whole), then U+E000-U+FFFD.
    struct Range {
        char16_t first, last;
    };
    // In ascending order each high surrogate up to DBFE is followed by another high one, and DC01
    // onwards follow a low one, so all of these are unpaired.
    const Range kept[] = {{0x0009, 0x000A}, {0x000D, 0x000D}, {0x0020, 0xD7FF},
                          {0xDBFF, 0xDBFF}, {0xDC00, 0xDC00}, {0xE000, 0xFFFD}};
    std::u16string expected;
    for (const Range& r : kept)
        for (char32_t c = r.first; c <= r.last; ++c)
            expected.push_back(static_cast<char16_t>(c));
    const std::u16string cleaned = cleanUnicode(all);
    // 2 + 1 + 55264 + 1 + 1 + 8190 units, in the order of the ranges above.
    EXPECT_EQ(cleaned.size(), 63459u);
    EXPECT_EQ(cleaned, expected);
}

TEST(CleanUnicode, utf8FormRemovesTheSameCharacters)
{
    // The first input needs its length of 14 because of the embedded NUL. U+FFFD (EF BF BD)
    // differs from the removed U+FFFE (EF BF BE) in the last byte alone, so the lead bytes cannot
    // decide.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("a\x00\x01\x08\tb\nc\rd\x0B\x0C\x0E\x1F", 14), "a\tb\nc\rd"},
        {"x\xEF\xBF\xBEy\xEF\xBF\xBFz", "xyz"},
        {"\xEF\xBF\xBD\xEF\xBC\x81\xEF\xBB\xBF\xEE\x80\x80", "\xEF\xBF\xBD\xEF\xBC\x81\xEF\xBB\xBF\xEE\x80\x80"},
        {" \x7F\xC2\x80\xC2\x85\xED\x9F\xBF\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
         " \x7F\xC2\x80\xC2\x85\xED\x9F\xBF\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        std::string text = input;
        // The call returns the new length, and the resize cuts off what is left behind it in the
        // buffer.
        text.resize(orvel::docx::detail::cleanUtf8InPlace(text.data(), text.size()));
        EXPECT_EQ(text, expected);
    }
}

TEST(CleanUnicode, utf8FormRemovesAtEveryOffsetOfItsWideSteps)
{
    // Each removed sequence, and the allowed controls next to it, at every position around the
    // first two steps of sixteen bytes, in a text long enough to take the wide path.
    const std::string removed[] = {std::string(1, '\0'), "\x01", "\x1F", "\x0B", "\xEF\xBF\xBE",
                                   "\xEF\xBF\xBF"};
    for (const std::string& bad : removed) {
        for (std::size_t at = 0; at < 40; ++at) {
            // The bad sequence starts at byte at + 3, so with at = 12 a three-byte one covers
            // bytes 15 to 17 and crosses the first step's edge.
            const std::string before = std::string(at, 'a') + "\t\n\r";
            const std::string after = "\xEF\xBC\x81" + std::string(50, 'b');
            std::string text = before + bad + after;
            text.resize(orvel::docx::detail::cleanUtf8InPlace(text.data(), text.size()));
            EXPECT_EQ(text, before + after) << "at " << at;
        }
    }
}

TEST(Transcode, utf16LengthCountsUnitsOfEveryWidth)
{
    // One character of each UTF-8 length, at every offset around the eight- and sixteen-byte
    // steps, in texts short of one block, of a block and a part, and of several blocks and a part.
    const std::pair<std::string, std::size_t> characters[] = {
        {"a", 1}, {"\xC3\xA9", 1}, {"\xE4\xB8\xAD", 1}, {"\xF0\x9F\x98\x80", 2}};
    for (const auto& [character, units] : characters) {
        for (const std::size_t others : {11u, 19u, 40u, 47u}) {
            for (std::size_t at = 0; at <= others; ++at) {
                // With 47 others, "a" makes 48 bytes, an exact multiple of sixteen, while the
                // longer characters leave a tail of one to three bytes.
                const std::string text = std::string(at, 'x') + character + std::string(others - at, 'y');
                EXPECT_EQ(orvel::docx::detail::utf16Length(text.data(), text.size()), others + units)
                    << character.size() << "-byte character at " << at << " of " << text.size();
            }
        }
    }
    // The literal is split after \x9F because the hex escape would otherwise take the following e
    // as another digit. Units: 6 for the first word, 2 for the Chinese characters, 2 for each of
    // the two four-byte characters, and 3 for the spaces and the exclamation mark, 15 in all.
    const std::string mixed = "Stra\xC3\x9F" "e \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80\xF4\x8F\xBF\xBF!";
    EXPECT_EQ(orvel::docx::detail::utf16Length(mixed.data(), mixed.size()), 15u);
    EXPECT_EQ(orvel::docx::detail::utf16Length("", 0), 0u);
}

TEST(CleanUnicode, largeCleanTextComesBackUnchanged)
{
    std::u16string text;
    // Each line is 21 units long, an odd number, so its characters shift against any power-of-two
    // step from one repetition to the next.
    for (int i = 0; i < 100000; ++i)
        text += u"Lorem ipsum d\u00F4l\u00F6r \u4E2D\u6587\n";
    EXPECT_EQ(cleanUnicode(text), text);
}

} // namespace
