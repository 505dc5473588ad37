// SPDX-License-Identifier: GPL-3.0-or-later
// The readable form of a document's text: paragraphs, run tabs and breaks, tables, text boxes,
// alternative content, both WordprocessingML namespaces.

#include "docx/DocxText.h"
#include "import/docx/PartTextReader.h"
#include "import/docx/TextSink.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace orvel::docx;
using fixtures::docxPackage;
using fixtures::documentXml;

// Builds small packages in memory, extracts their text and compares it with literals. Most rules
// are rows of one parameterized test, which wraps a body fragment into a main part, packs it and
// reads it both as UTF-8 and as UTF-16. Separate tests cover what does not fit a row: the strict
// namespace, the joined form, the failure outcomes, and the order of events, for which the part
// reader is driven directly without a package. Each test builds its own input, so they can run in
// any order.
constexpr const char* compatibility =
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";

// Takes the XML of the whole main part, not just a body, so that a test can pass a part with its
// own namespace binding.
Utf8Result readable(const std::string& part)
{
    // The package has to be a named variable: the call below gets only a pointer into its bytes,
    // which must stay valid while it runs.
    const std::string package = docxPackage(part);
    return extractUtf8Text(reinterpret_cast<const std::uint8_t*>(package.data()), package.size(),
                           TextForm::Readable);
}

// A run holding the alternatives given, in a paragraph of its own.
std::string alternatives(const std::string& inner)
{
    // The mc prefix is declared on the element itself, so it is bound only inside it and the
    // surrounding part needs no declaration for it. The w prefix must come from the part.
    return "<w:p><w:r><mc:AlternateContent" + std::string(compatibility) + ">" + inner +
           "</mc:AlternateContent></w:r></w:p>";
}

// The w:t stands directly in the Choice because alternatives() has already opened the run; text
// outside a run would not test the same thing.
std::string choice(const std::string& text)
{
    return "<mc:Choice Requires=\"wps\"><w:t>" + text + "</w:t></mc:Choice>";
}

// After a Choice, this is the text that must not appear in the readable form; with no Choice
// before it, it is the text that must.
std::string fallback(const std::string& text)
{
    return "<mc:Fallback><w:t>" + text + "</w:t></mc:Fallback>";
}

struct ReadableCase {
    // Also becomes the last part of the test's name, so it must be unique among the rows and made
    // of letters, digits and underscores only.
    const char* name;
    std::string body; // inside <w:body>, w: bound to the transitional namespace
    std::string expected;
};

// GoogleTest prints a parameter through this operator when a test fails; without it the struct
// would show as raw bytes.
std::ostream& operator<<(std::ostream& os, const ReadableCase& c) { return os << c.name; }

class Readable : public ::testing::TestWithParam<ReadableCase> {};

// Checks one row twice, once for each output encoding. The ASSERTs end the test when extraction
// fails, so that the error text is reported instead of a pointless comparison of texts.
TEST_P(Readable, givesTheTextAsPeopleReadIt)
{
    const std::string part = documentXml(GetParam().body);
    const Utf8Result result = readable(part);
    ASSERT_EQ(result.status, Status::Text) << result.error;
    EXPECT_EQ(result.text, GetParam().expected);
    // The UTF-16 form is the same text (compared character by character, non-ASCII as '?').
    const std::string package = docxPackage(part);
    const Result wide = extractText(reinterpret_cast<const std::uint8_t*>(package.data()),
                                    package.size(), TextForm::Readable);
    ASSERT_EQ(wide.status, Status::Text) << wide.error;
    std::string narrowed;
    for (const char16_t c : wide.text)
        narrowed += c < 0x80 ? static_cast<char>(c) : '?';
    std::string expectedNarrowed;
    for (std::size_t i = 0; i < GetParam().expected.size(); ++i) {
        // Where char is signed, a byte such as 0xC2 would be negative and pass as ASCII without
        // the cast. The bytes C2 85 show the rule: the lead byte adds '?', and 85, a continuation
        // byte, adds nothing.
        const auto b = static_cast<unsigned char>(GetParam().expected[i]);
        if (b < 0x80)
            expectedNarrowed += static_cast<char>(b);
        else if ((b & 0xC0) != 0x80)
            expectedNarrowed += '?';
    }
    EXPECT_EQ(narrowed, expectedNarrowed);
}

// Some expected texts are easy to misread. In a table, paragraphs of one cell are joined by a
// space, so the nested table gives "outer inner after"; an empty last paragraph adds nothing, as
// in "A1\tB1". The end of a paragraph in a text box ends the line, but its start does not, hence
// "beforeboxed\nafter\n". In "box\n\n" the first line feed belongs to the paragraph inside the
// Choice and the second to the one around it.
INSTANTIATE_TEST_SUITE_P(
    Rules, Readable,
    ::testing::Values(
        ReadableCase{"noParagraphGivesNothing", "", ""},
        ReadableCase{"eachParagraphEndsWithLineFeed",
                     "<w:p><w:r><w:t>Apples and Pears</w:t></w:r></w:p>"
                     "<w:p><w:r><w:t>Pears and Apples</w:t></w:r></w:p>",
                     "Apples and Pears\nPears and Apples\n"},
        ReadableCase{"wordInTwoRunsStaysWhole",
                     "<w:p><w:r><w:t>Hel</w:t></w:r><w:r><w:t>lo</w:t></w:r></w:p>", "Hello\n"},
        ReadableCase{"emptyParagraphsGiveEmptyLines",
                     "<w:p/><w:p><w:r><w:t>a</w:t></w:r></w:p><w:p><w:pPr/></w:p>", "\na\n\n"},
        ReadableCase{"tabInRunAgainstTabStop",
                     "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr>"
                     "<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r></w:p>",
                     "a\tb\n"},
        ReadableCase{"positionalTab",
                     "<w:p><w:r><w:t>a</w:t><w:ptab w:relativeTo=\"margin\" w:alignment=\"right\" "
                     "w:leader=\"none\"/><w:t>b</w:t></w:r></w:p>",
                     "a\tb\n"},
        ReadableCase{"everyBreakKind",
                     "<w:p><w:r><w:t>1</w:t><w:br/><w:t>2</w:t><w:br w:type=\"page\"/><w:t>3</w:t>"
                     "<w:br w:type=\"column\"/><w:t>4</w:t><w:br w:type=\"textWrapping\" w:clear=\"all\"/>"
                     "<w:t>5</w:t><w:cr/><w:t>6</w:t></w:r></w:p>",
                     "1\n2\n3\n4\n5\n6\n"},
        ReadableCase{"hyphens",
                     "<w:p><w:r><w:t>well</w:t><w:noBreakHyphen/><w:t>known co</w:t><w:softHyphen/>"
                     "<w:t>operate</w:t></w:r></w:p>",
                     "well-known cooperate\n"},
        ReadableCase{"symbolAndRenderedPageBreakGiveNothing",
                     "<w:p><w:r><w:t>a</w:t><w:sym w:font=\"Wingdings\" w:char=\"F04A\"/>"
                     "<w:lastRenderedPageBreak/><w:t>b</w:t></w:r></w:p>",
                     "ab\n"},
        ReadableCase{"runElementsOutsideARunGiveNothing",
                     "<w:p><w:tab/><w:br/><w:noBreakHyphen/><w:r><w:rPr><w:tab/></w:rPr><w:t>a</w:t></w:r></w:p>",
                     "a\n"},
        ReadableCase{"tableRowOneLineItsCellsSeparatedByTab",
                     "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>A1</w:t></w:r></w:p></w:tc>"
                     "<w:tc><w:p><w:r><w:t>B1</w:t></w:r></w:p><w:p/></w:tc></w:tr>"
                     "<w:tr><w:tc><w:p><w:r><w:t>A2</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
                     "A1\tB1\nA2\n"},
        ReadableCase{"nestedTable",
                     "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>outer</w:t></w:r></w:p>"
                     "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>inner</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
                     "<w:p><w:r><w:t>after</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
                     "outer inner after\n"},
        ReadableCase{"textBoxBreaksTheLineWhereItStands",
                     "<w:p><w:r><w:t>before</w:t></w:r><w:r><w:pict>"
                     "<v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:textbox><w:txbxContent>"
                     "<w:p><w:r><w:t>boxed</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape>"
                     "</w:pict></w:r><w:r><w:t>after</w:t></w:r></w:p>",
                     "beforeboxed\nafter\n"},
        ReadableCase{"alternateContentOneChoice", alternatives(choice("new") + fallback("old")),
                     "new\n"},
        ReadableCase{"alternateContentTwoChoices",
                     alternatives(choice("first") + choice("second") + fallback("old")), "first\n"},
        ReadableCase{"alternateContentFallbackOnly", alternatives(fallback("old")), "old\n"},
        ReadableCase{"alternateContentNested",
                     alternatives("<mc:Choice Requires=\"wps\"><w:t>a</w:t><mc:AlternateContent>" +
                                  choice("b") + fallback("c") + "</mc:AlternateContent></mc:Choice>" +
                                  fallback("d")),
                     "ab\n"},
        ReadableCase{"skippedAlternativeHidesItsParagraphs",
                     alternatives("<mc:Choice Requires=\"wps\"><w:p><w:r><w:t>box</w:t></w:r></w:p></mc:Choice>"
                                  "<mc:Fallback><w:p><w:r><w:t>box</w:t></w:r></w:p></mc:Fallback>"),
                     "box\n\n"},
        ReadableCase{"nestedTextRunReadOnce",
                     "<w:p><w:r><w:t>a<w:t>b</w:t>c</w:t></w:r></w:p>", "abc\n"},
        ReadableCase{"whitespaceOnlyDroppedUnlessPreserved",
                     "<w:p><w:r><w:t> </w:t><w:t xml:space=\"preserve\"> x </w:t><w:t>\t</w:t></w:r></w:p>",
                     " x \n"},
        ReadableCase{"cdataAlwaysKept", "<w:p><w:r><w:t><![CDATA[  ]]></w:t></w:r></w:p>", "  \n"},
        ReadableCase{"cleaningKeepsTabAndLineFeed",
                     "<w:p><w:r><w:t>a&#9;b&#10;c&#13;d\xC2\x85</w:t></w:r></w:p>", "a\tb\nc\rd\xC2\x85\n"},
        ReadableCase{"otherNamespacesIgnored",
                     "<w:p><w:r><o:t xmlns:o=\"urn:other\">no</o:t><o:tab xmlns:o=\"urn:other\"/>"
                     "<w:t>yes</w:t></w:r><o:p xmlns:o=\"urn:other\"/></w:p>",
                     "yes\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A complete part rather than a body, because here w is bound to the strict namespace. Two tests
// share it: the readable form must find its text, the joined form must find none.
const std::string strictPart =
    "<w:document xmlns:w=\"http://purl.oclc.org/ooxml/wordprocessingml/main\"><w:body>"
    "<w:p><w:r><w:t>Strict</w:t><w:tab/><w:t>text</w:t></w:r></w:p></w:body></w:document>";

// Covers the tab as well as the text, so both run elements must be recognised under this
// namespace.
TEST(ReadableText, readsTheStrictNamespaceToo)
{
    const Utf8Result result = readable(strictPart);
    ASSERT_EQ(result.status, Status::Text) << result.error;
    EXPECT_EQ(result.text, "Strict\ttext\n");
}

// The first document gives "newoldabb": "new" and "old" from the two alternatives, "ab" as the
// full value of the outer w:t, then "b" again for the nested one. The tab and the break add
// nothing. The strict part gives an empty text, yet its status is still Text, not a failure.
TEST(ReadableText, joinedFormKeepsTheRoutineRules)
{
    // Transitional only, every w:t of every alternative, nested values repeated, no line ends.
    const std::string part = documentXml(
        alternatives(choice("new") + fallback("old")) +
        "<w:p><w:r><w:t>a<w:t>b</w:t></w:t><w:tab/><w:br/></w:r></w:p>");
    for (const std::string& document : {part, strictPart}) {
        const std::string package = docxPackage(document);
        const auto* data = reinterpret_cast<const std::uint8_t*>(package.data());
        const Utf8Result joined = extractUtf8Text(data, package.size(), TextForm::Joined);
        // Called without a form, so this also fixes that the default of the UTF-16 routine gives
        // the same text as the joined form.
        const Result routine = extractText(data, package.size());
        ASSERT_EQ(joined.status, Status::Text) << joined.error;
        EXPECT_EQ(joined.text, document == part ? "newoldabb" : "");
        EXPECT_EQ(routine.text, document == part ? u"newoldabb" : u"");
    }
}

// Both forms must report the same two failures alike: a package without its main part gives a
// status of its own and a fixed text, while damaged XML gives Failure, no text and an error that
// names the part.
TEST(ReadableText, sharesTheRoutinesOutcomes)
{
    // The entry differs from the expected word/document.xml only in its capital W, so the outcome
    // below also shows that names are matched by case.
    const std::string missing = fixtures::libzipArchive({{"Word/document.xml", documentXml("")}});
    // The part ends inside its first start tag, so it can never be well-formed.
    const std::string broken = docxPackage("<w:document");
    for (const TextForm form : {TextForm::Joined, TextForm::Readable}) {
        Utf8Result r = extractUtf8Text(reinterpret_cast<const std::uint8_t*>(missing.data()),
                                       missing.size(), form);
        EXPECT_EQ(r.status, Status::MissingMainPart);
        EXPECT_EQ(r.text, missingPartTextUtf8);
        r = extractUtf8Text(reinterpret_cast<const std::uint8_t*>(broken.data()), broken.size(), form);
        EXPECT_EQ(r.status, Status::Failure);
        EXPECT_EQ(r.text, "");
        EXPECT_NE(r.error.find("word/document.xml"), std::string::npos) << r.error;
    }
}

// Writes down every event, so that the order a receiver of runs and paragraphs sees is fixed.
class EventLog final : public detail::TextSink {
public:
    // The brackets make the limits of each call visible: two calls log "[a][b]", one call "[ab]".
    // The string is built from the given size, so no terminating zero is needed.
    void text(const char* utf8, std::size_t size) override { log += "[" + std::string(utf8, size) + "]"; }
    void tab() override { log += "T"; }
    void lineBreak() override { log += "B"; }
    void paragraphStart() override { log += "<p"; }
    void paragraphEnd() override { log += "p>"; }
    void runStart() override { log += "<r"; }
    void runEnd() override { log += "r>"; }
    std::string log;
};

// The tab stop in the paragraph's properties must leave no T, and the no-break hyphen arrives as
// ordinary text, "[-]". The Fallback holds a whole run, and neither its start nor its end may
// reach the sink. An empty paragraph still gives its start and its end, "<pp>".
TEST(ReadableText, sinkSeesParagraphsRunsAndTheirContentInOrder)
{
    const std::string part = documentXml(
        "<w:p><w:pPr><w:tabs><w:tab w:pos=\"1\"/></w:tabs></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>a</w:t>"
        "<w:tab/><w:br/><w:noBreakHyphen/></w:r><w:r><w:t>b</w:t></w:r></w:p>" +
        alternatives(choice("c") + "<mc:Fallback><w:r><w:t>d</w:t></w:r></mc:Fallback>") + "<w:p/>");
    EventLog sink;
    detail::PartTextReader reader(sink, TextForm::Readable);
    // finish runs only if push succeeded, and the whole part goes in as a single push.
    ASSERT_TRUE(reader.push(reinterpret_cast<const std::uint8_t*>(part.data()), part.size()) && reader.finish())
        << reader.error();
    EXPECT_EQ(sink.log, "<p<r[a]TB[-]r><r[b]r>p><p<r[c]r>p><pp>");
}

} // namespace
