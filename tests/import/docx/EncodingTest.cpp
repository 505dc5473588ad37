// SPDX-License-Identifier: GPL-3.0-or-later
// How the bytes of the main part become characters: byte-order marks, ill-formed sequences, and
// characters that straddle the pieces the part is streamed in.

#include "docx/DocxText.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace orvel::docx;
using namespace orvel::docx::fixtures;

Result extract(const std::string& bytes)
{
    return extractText(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

const std::u16string sampleText = u"Gr\u00FC\u00DFe \u4E16\u754C \U0001F600!";

// The sample part, as UTF-8.
std::string samplePart()
{
    return documentXml("<w:p><w:r><w:t>Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x98\x80!</w:t></w:r></w:p>");
}

std::u32string decodeUtf8(const std::string& s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

std::string encodeUnits(const std::string& utf8, int width, bool little)
{
    std::string out;
    auto put = [&](std::uint32_t unit) {
        for (int k = 0; k < width; ++k) {
            const int shift = 8 * (little ? k : width - 1 - k);
            out.push_back(static_cast<char>((unit >> shift) & 0xFF));
        }
    };
    for (char32_t c : decodeUtf8(utf8)) {
        if (width == 2 && c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

struct MarkCase {
    const char* name;
    std::string mark;
    int width;   // 1 for UTF-8
    bool little;
};

std::ostream& operator<<(std::ostream& os, const MarkCase& c) { return os << c.name; }

class ByteOrderMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ByteOrderMark, selectsTheEncodingAndIsNotText)
{
    const MarkCase& c = GetParam();
    const std::string body = c.width == 1 ? samplePart() : encodeUnits(samplePart(), c.width, c.little);
    const Result result = extract(docxPackage(c.mark + body));
    ASSERT_EQ(result.status, Status::Text) << result.error;
    EXPECT_EQ(result.text, sampleText);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, ByteOrderMark,
    ::testing::Values(MarkCase{"none", "", 1, false},
                      MarkCase{"utf8", "\xEF\xBB\xBF", 1, false},
                      MarkCase{"utf16le", "\xFF\xFE", 2, true},
                      MarkCase{"utf16be", "\xFE\xFF", 2, false},
                      MarkCase{"utf32le", std::string("\xFF\xFE\0\0", 4), 4, true},
                      MarkCase{"utf32be", std::string("\0\0\xFE\xFF", 4), 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct IllFormedCase {
    const char* name;
    std::string bytes;       // raw bytes inside a w:t, in a part that is otherwise UTF-8
    std::u16string expected; // the text, U+FFFD once per maximal subpart
};

std::ostream& operator<<(std::ostream& os, const IllFormedCase& c) { return os << c.name; }

class IllFormedUtf8 : public ::testing::TestWithParam<IllFormedCase> {};

TEST_P(IllFormedUtf8, becomesOneReplacementPerMaximalSubpart)
{
    const IllFormedCase& c = GetParam();
    const Result result = extract(docxPackage(documentXml("<w:p><w:r><w:t>" + c.bytes + "</w:t></w:r></w:p>")));
    ASSERT_EQ(result.status, Status::Text) << result.error;
    EXPECT_EQ(result.text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, IllFormedUtf8,
    ::testing::Values(
        IllFormedCase{"loneContinuation", "a\x80z", u"a\uFFFDz"},
        IllFormedCase{"twoContinuations", "a\x80\xBFz", u"a\uFFFD\uFFFDz"},
        IllFormedCase{"cutTwoByteSequence", "a\xC3z", u"a\uFFFDz"},
        IllFormedCase{"cutThreeByteSequenceIsOneSubpart", "a\xE1\x80z", u"a\uFFFDz"},
        IllFormedCase{"cutFourByteSequenceIsOneSubpart", "a\xF0\x9F\x98z", u"a\uFFFDz"},
        IllFormedCase{"overlongTwoByte", "\xC0\xAF", u"\uFFFD\uFFFD"},
        IllFormedCase{"overlongThreeByte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        IllFormedCase{"encodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        IllFormedCase{"beyondU10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        IllFormedCase{"invalidLeadBytes", "\xF5\xFE\xFF", u"\uFFFD\uFFFD\uFFFD"},
        IllFormedCase{"unicodeStandardExample", "a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d",
                      u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
        IllFormedCase{"wellFormedNeighboursSurvive", "\xC3\xA9\xC3\xC3\xA9", u"\u00E9\uFFFD\u00E9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Encoding, illFormedUtf16AndUtf32BecomeReplacements)
{
    const std::string before = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:t>a";
    const std::string after = "b</w:t></w:document>";
    // A lone high surrogate, then a lone low one, in UTF-16LE.
    const std::string utf16 = "\xFF\xFE" + encodeUnits(before, 2, true) + std::string("\x00\xD8", 2) + std::string("x\0", 2) +
            std::string("\x00\xDC", 2) + encodeUnits(after, 2, true);
    Result result = extract(docxPackage(utf16));
    ASSERT_EQ(result.status, Status::Text) << result.error;
    EXPECT_EQ(result.text, u"a\uFFFDx\uFFFDb");

    // A value above U+10FFFF and a surrogate code point, in UTF-32BE.
    const std::string utf32 = std::string("\0\0\xFE\xFF", 4) + encodeUnits(before, 4, false) +
                              std::string("\x00\x11\x00\x00", 4) + std::string("\x00\x00\xD8\x00", 4) +
                              encodeUnits(after, 4, false);
    result = extract(docxPackage(utf32));
    ASSERT_EQ(result.status, Status::Text) << result.error;
    EXPECT_EQ(result.text, u"a\uFFFD\uFFFDb");
}

struct NoMarkCase {
    const char* name;
    int width;
    bool little;
};

std::ostream& operator<<(std::ostream& os, const NoMarkCase& c) { return os << c.name; }

class WithoutByteOrderMark : public ::testing::TestWithParam<NoMarkCase> {};

TEST_P(WithoutByteOrderMark, isUtf8WhateverItsFirstBytesLookLike)
{
    // Read as UTF-8, these bytes hold NUL characters, which XML forbids: the part fails, whatever
    // its first four bytes (3C 00 00 00, 3C 00 3F 00...) would suggest to a guesser.
    const NoMarkCase& c = GetParam();
    for (const std::string& part :
         {samplePart(), "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + samplePart().substr(samplePart().find("?>") + 2)}) {
        const Result result = extract(docxPackage(encodeUnits(part, c.width, c.little)));
        EXPECT_EQ(result.status, Status::Failure) << c.name;
        EXPECT_EQ(result.text, u"") << c.name;
        EXPECT_NE(result.error.find("word/document.xml"), std::string::npos) << result.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Guesses, WithoutByteOrderMark,
    ::testing::Values(NoMarkCase{"utf16le", 2, true}, NoMarkCase{"utf16be", 2, false},
                      NoMarkCase{"utf32le", 4, true}, NoMarkCase{"utf32be", 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Encoding, charactersStraddlingStreamPiecesDecodeWhole)
{
    // The part is read in pieces of 64 KiB; shift multi-byte characters across that edge one byte
    // at a time, for every encoding, and expect the same text each time.
    const std::string word = "\xC3\xA9\xE4\xB8\x96\xF0\x9F\x98\x80"; // é 世 😀
    const std::u16string expectedWord = u"\u00E9\u4E16\U0001F600";
    for (const MarkCase& c : {MarkCase{"utf8", "", 1, false}, MarkCase{"utf16le", "\xFF\xFE", 2, true},
                              MarkCase{"utf32be", std::string("\0\0\xFE\xFF", 4), 4, false}}) {
        for (int shift = 0; shift < 12; ++shift) {
            const std::string head = documentXml("<w:p><w:r><w:t>");
            std::string padding(static_cast<std::size_t>(65536 / c.width) - head.size() - 64 + shift, ' ');
            const std::string part =
                documentXml("<w:p><w:r><w:t>" + word + "</w:t></w:r></w:p><!--" + padding + "--><w:p><w:r><w:t>" +
                            word + word + "</w:t></w:r></w:p>");
            const std::string bytes = c.width == 1 ? part : encodeUnits(part, c.width, c.little);
            const Result result = extract(docxPackage(c.mark + bytes));
            ASSERT_EQ(result.status, Status::Text) << c.name << " shift " << shift << ": " << result.error;
            EXPECT_EQ(result.text, expectedWord + expectedWord + expectedWord) << c.name << " shift " << shift;
        }
    }
}

} // namespace
