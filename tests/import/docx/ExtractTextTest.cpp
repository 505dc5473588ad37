// SPDX-License-Identifier: GPL-3.0-or-later
// What text a main part yields: which elements count, whitespace, nesting, namespaces.

#include "docx/DocxText.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace orvel::docx;
using fixtures::docxPackage;
using fixtures::documentXml;

Result extract(const std::string& bytes)
{
    return extractText(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct BodyCase {
    const char* name;
    std::string body; // inside <w:body>, w: bound to the main namespace
    std::string expected; // UTF-8
};

std::ostream& operator<<(std::ostream& os, const BodyCase& c) { return os << c.name; }

class BodyText : public ::testing::TestWithParam<BodyCase> {};

// Long enough that the parser hands the section over in several blocks, CR LF at every offset.
std::string repeatedLines(const char* lineEnd)
{
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += std::string(std::size_t(i % 7), 'x') + lineEnd;
    return text;
}
const std::string crlfLines = repeatedLines("\r\n");
const std::string lfLines = repeatedLines("\n");

TEST_P(BodyText, isTheJoinedValueOfEveryTextRun)
{
    const Result result = extract(docxPackage(documentXml(GetParam().body)));
    ASSERT_EQ(result.status, Status::Text) << result.error;
    EXPECT_EQ(utf8(result.text), GetParam().expected);
}

const std::string spaces5000(5000, ' ');

INSTANTIATE_TEST_SUITE_P(
    Documents, BodyText,
    ::testing::Values(
        BodyCase{"noTextRunGivesEmptyText", "<w:p><w:r><w:tab/></w:r></w:p>", ""},
        BodyCase{"splitRunsJoinWithNothing",
                 "<w:p><w:r><w:t>Hel</w:t></w:r><w:r><w:t>lo</w:t></w:r></w:p>", "Hello"},
        BodyCase{"twoParagraphsJoinWithNothing",
                 "<w:p><w:r><w:t>One</w:t></w:r></w:p><w:p><w:r><w:t>Two</w:t></w:r></w:p>",
                 "OneTwo"},
        BodyCase{"tabsAndBreaksContributeNothing",
                 "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:cr/><w:t>c</w:t></w:r></w:p>",
                 "abc"},
        BodyCase{"textOutsideTextRunsIgnored",
                 "<w:p>stray<w:r>more<w:t>x</w:t><w:instrText>PAGE</w:instrText></w:r></w:p>", "x"},
        BodyCase{"spacesWithoutPreserveDropped", "<w:p><w:r><w:t>   </w:t></w:r></w:p>", ""},
        BodyCase{"spacesWithPreserveKept",
                 "<w:p><w:r><w:t xml:space=\"preserve\">  </w:t></w:r></w:p>", "  "},
        BodyCase{"whitespaceOfEveryKindDroppedWithoutPreserve",
                 "<w:p><w:r><w:t> \t\n \r\n</w:t></w:r></w:p>", ""},
        BodyCase{"spacesAroundWordsKeptWithoutPreserve",
                 "<w:p><w:r><w:t>  a  b  </w:t></w:r></w:p>", "  a  b  "},
        BodyCase{"noBreakSpaceIsNotWhitespace",
                 "<w:p><w:r><w:t>\xC2\xA0</w:t></w:r></w:p>", "\xC2\xA0"},
        BodyCase{"preserveOnAncestorIsInScope",
                 "<w:p xml:space=\"preserve\"><w:r><w:t> </w:t></w:r></w:p>", " "},
        BodyCase{"defaultOnNearerAncestorEndsPreserve",
                 "<w:p xml:space=\"preserve\"><w:r xml:space=\"default\"><w:t> </w:t></w:r></w:p>",
                 ""},
        BodyCase{"preserveOnTextRunBeatsDefaultAbove",
                 "<w:p xml:space=\"default\"><w:r><w:t xml:space=\"preserve\"> </w:t></w:r></w:p>",
                 " "},
        BodyCase{"preserveScopeEndsWithItsElement",
                 "<w:p xml:space=\"preserve\"><w:r><w:t> </w:t></w:r></w:p>"
                 "<w:p><w:r><w:t> </w:t></w:r></w:p>",
                 " "},
        BodyCase{"unknownSpaceValueOverridesInheritedPreserve",
                 "<w:p xml:space=\"preserve\"><w:r xml:space=\"keep\"><w:t> </w:t></w:r></w:p>", ""},
        BodyCase{"spaceValueIsNotTrimmed",
                 "<w:p><w:r><w:t xml:space=\" preserve\"> </w:t><w:t xml:space=\"preserve \"> </w:t>"
                 "<w:t xml:space=\"Preserve\"> </w:t></w:r></w:p>", ""},
        BodyCase{"nearestSpaceValueDecides",
                 "<w:p xml:space=\"default\"><w:r xml:space=\"preserve\"><w:t>\t</w:t></w:r></w:p>"
                 "<w:p xml:space=\"preserve\"><w:r xml:space=\"default\"><w:t> </w:t></w:r></w:p>", "\t"},
        BodyCase{"cdataLineEndsNormalised",
                 "<w:p><w:r><w:t><![CDATA[a\r\nb\rc\n\rd\r]]><![CDATA[\ne]]></w:t></w:r></w:p>",
                 "a\nb\nc\n\nd\n\ne"},
        BodyCase{"longCdataLineEndsNormalisedAcrossBlocks",
                 "<w:p><w:r><w:t><![CDATA[" + crlfLines + "]]></w:t></w:r></w:p>", lfLines},
        BodyCase{"decisionCoversTheWholeTextNode", "<w:p><w:r><w:t>" + spaces5000 + "x</w:t></w:r></w:p>",
                 spaces5000 + "x"},
        BodyCase{"longWhitespaceOnlyNodeDropped", "<w:p><w:r><w:t>" + spaces5000 + "</w:t></w:r></w:p>", ""},
        BodyCase{"commentEndsTextNode", "<w:p><w:r><w:t>a <!-- note --> </w:t></w:r></w:p>", "a "},
        BodyCase{"processingInstructionEndsTextNode",
                 "<w:p><w:r><w:t> <?pi x?>b</w:t></w:r></w:p>", "b"},
        BodyCase{"referencesBelongToTheirTextNode",
                 "<w:p><w:r><w:t>&#32;&#x20;x</w:t><w:t>&#32;</w:t></w:r></w:p>", "  x"},
        BodyCase{"predefinedEntitiesExpanded",
                 "<w:p><w:r><w:t>&lt;&amp;&gt;&quot;&apos;</w:t></w:r></w:p>", "<&>\"'"},
        BodyCase{"cdataAlwaysKept", "<w:p><w:r><w:t><![CDATA[  ]]></w:t></w:r></w:p>", "  "},
        BodyCase{"cdataJoinsSurroundingText",
                 "<w:p><w:r><w:t>a<![CDATA[<b>]]>c</w:t></w:r></w:p>", "a<b>c"},
        BodyCase{"whitespaceBesideCdataDropped",
                 "<w:p><w:r><w:t> <![CDATA[x]]> </w:t></w:r></w:p>", "x"},
        BodyCase{"nestedTextRunCountsInBoth",
                 "<w:p><w:r><w:t>a<w:t>b</w:t>c</w:t></w:r></w:p>", "abcb"},
        BodyCase{"deeplyNestedTextRunsInStartOrder",
                 "<w:p><w:r><w:t>a<w:t>b<w:t>c</w:t></w:t>d</w:t><w:t>e</w:t></w:r></w:p>",
                 "abcdbcce"},
        BodyCase{"textOfOtherElementsInsideTextRunCounts",
                 "<w:p><w:r><w:t>a<w:r>b</w:r><x xmlns=\"urn:x\">c</x></w:t></w:r></w:p>", "abc"},
        BodyCase{"otherNamespaceNotMatched",
                 "<w:p><w:r><o:t xmlns:o=\"urn:other\">no</o:t><w:t>yes</w:t></w:r></w:p>", "yes"},
        BodyCase{"otherLocalNameNotMatched",
                 "<w:p><w:r><w:tt>no</w:tt><w:delText>gone</w:delText><w:t>yes</w:t></w:r></w:p>",
                 "yes"},
        BodyCase{"anotherPrefixForTheMainNamespace",
                 "<q:p xmlns:q=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                 "<q:r><q:t>Hi</q:t></q:r></q:p>",
                 "Hi"},
        BodyCase{"astralCharacterKeptWhole",
                 "<w:p><w:r><w:t>&#x1F600;\xF0\x9F\x98\x80</w:t></w:r></w:p>",
                 "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
        BodyCase{"fullwidthAndPrivateUseKept",
                 "<w:p><w:r><w:t>\xEF\xBC\x81\xEE\x80\x80\xEF\xAC\x81</w:t></w:r></w:p>",
                 "\xEF\xBC\x81\xEE\x80\x80\xEF\xAC\x81"},
        BodyCase{"lineEndsNormalisedByXmlButCarriageReturnReferenceKept",
                 "<w:p><w:r><w:t>a\r\nb\rc&#13;d</w:t></w:r></w:p>", "a\nb\nc\rd"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PartCase {
    const char* name;
    std::string part; // the whole main part
    std::string expected;
};

std::ostream& operator<<(std::ostream& os, const PartCase& c) { return os << c.name; }

class PartText : public ::testing::TestWithParam<PartCase> {};

TEST_P(PartText, followsNamespacesAndIgnoresDeclaredEncoding)
{
    const Result result = extract(docxPackage(GetParam().part));
    ASSERT_EQ(result.status, Status::Text) << result.error;
    EXPECT_EQ(utf8(result.text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, PartText,
    ::testing::Values(
        PartCase{"defaultNamespace",
                 "<document xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                 "<body><p><r><t>Plain</t></r></p></body></document>",
                 "Plain"},
        PartCase{"strictNamespaceGivesEmptyText",
                 "<w:document xmlns:w=\"http://purl.oclc.org/ooxml/wordprocessingml/main\">"
                 "<w:body><w:p><w:r><w:t>Strict</w:t></w:r></w:p></w:body></w:document>",
                 ""},
        PartCase{"unprefixedTInNoNamespaceNotMatched", "<document><t>no</t></document>", ""},
        PartCase{"preserveOnTheRoot",
                 "<w:document xml:space=\"preserve\" "
                 "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                 "<w:t> </w:t></w:document>",
                 " "},
        PartCase{"declaredLatin1Ignored",
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                 "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                 "<w:t>caf\xC3\xA9</w:t></w:document>",
                 "caf\xC3\xA9"},
        PartCase{"declaredUtf16Ignored",
                 "<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                 "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                 "<w:t>\xE2\x82\xAC</w:t></w:document>",
                 "\xE2\x82\xAC"},
        PartCase{"commentsAndInstructionsAroundTheRoot",
                 "<?xml version=\"1.0\"?><!-- before --><?pi?>"
                 "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                 "<w:t>x</w:t></w:document><!-- after -->",
                 "x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExtractText, headersFootersAndNotesAreNotRead)
{
    const std::string other = documentXml("<w:p><w:r><w:t>elsewhere</w:t></w:r></w:p>");
    const Result result = extract(docxPackage(documentXml("<w:p><w:r><w:t>main</w:t></w:r></w:p>"),
                                              {{"word/header1.xml", other},
                                               {"word/footer1.xml", other},
                                               {"word/footnotes.xml", other},
                                               {"word/comments.xml", other}}));
    ASSERT_EQ(result.status, Status::Text) << result.error;
    EXPECT_EQ(utf8(result.text), "main");
}

TEST(ExtractText, largeDocumentKeepsEveryParagraphInOrder)
{
    std::string body;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const std::string word = "p" + std::to_string(i) + " \xC3\xA9";
        body += "<w:p><w:r><w:t xml:space=\"preserve\">" + word + "</w:t></w:r></w:p>\n  ";
        expected += word;
    }
    const Result result = extract(docxPackage(documentXml(body)));
    ASSERT_EQ(result.status, Status::Text) << result.error;
    EXPECT_EQ(utf8(result.text), expected);
}

} // namespace
