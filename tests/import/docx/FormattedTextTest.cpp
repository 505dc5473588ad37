// SPDX-License-Identifier: GPL-3.0-or-later
// Paragraphs of formatted runs for the import: which setting wins among a run's own properties,
// its character style, its paragraph's style and the document defaults, through basedOn chains.

#include "docx/DocxText.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace orvel::docx;
using fixtures::docxPackage;
using fixtures::documentXml;

const std::string wordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A styles part with w: bound to the transitional namespace around the given content.
std::string stylesXml(const std::string& inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:styles xmlns:w=\"" + wordNs + "\">" + inner +
        "</w:styles>";
}

// The styles every formatting case below may use.
const std::string sheet = stylesXml(
    "<w:docDefaults><w:rPrDefault><w:rPr><w:i/></w:rPr></w:rPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:rPr><w:u w:val=\"dotted\"/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading\"><w:basedOn w:val=\"Normal\"/><w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Sub\"><w:basedOn w:val=\"Heading\"/><w:rPr><w:strike/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Plain\"><w:rPr><w:i w:val=\"0\"/><w:u w:val=\"none\"/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Quiet\"><w:basedOn w:val=\"Strong\"/><w:rPr><w:b w:val=\"false\"/><w:dstrike/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"LoopA\"><w:basedOn w:val=\"LoopB\"/><w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"LoopB\"><w:basedOn w:val=\"LoopA\"/><w:rPr><w:strike/></w:rPr></w:style>"
    "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:rPr><w:b/></w:rPr></w:style>");

FormattedResult formatted(const std::string& body, const std::string& styles)
{
    std::vector<std::pair<std::string, std::string>> extra;
    if (!styles.empty())
        extra.emplace_back("word/styles.xml", styles);
    const std::string package = docxPackage(documentXml(body), extra);
    return extractFormattedText(reinterpret_cast<const std::uint8_t*>(package.data()), package.size());
}

// A paragraph of one run "x" with the given paragraph and run properties.
std::string oneRun(const std::string& pPr, const std::string& rPr)
{
    return "<w:p>" + (pPr.empty() ? "" : "<w:pPr>" + pPr + "</w:pPr>") + "<w:r>" +
        (rPr.empty() ? "" : "<w:rPr>" + rPr + "</w:rPr>") + "<w:t>x</w:t></w:r></w:p>";
}

struct FormatCase {
    const char* name;
    std::string pPr;
    std::string rPr;
    RunFormat expected; // bold, italic, strikethrough, underline
};

std::ostream& operator<<(std::ostream& os, const FormatCase& c) { return os << c.name; }

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, mostSpecificSettingWins)
{
    const FormatCase& c = GetParam();
    const FormattedResult result = formatted(oneRun(c.pPr, c.rPr), sheet);
    ASSERT_EQ(result.status, Status::Text) << result.error;
    ASSERT_EQ(result.paragraphs.size(), 1u);
    const FormattedParagraph& p = result.paragraphs[0];
    EXPECT_EQ(p.text, u"x");
    ASSERT_EQ(p.runs.size(), 1u);
    EXPECT_EQ(p.runs[0].length, 1u);
    const RunFormat& f = p.runs[0].format;
    EXPECT_EQ(f.bold, c.expected.bold);
    EXPECT_EQ(f.italic, c.expected.italic);
    EXPECT_EQ(f.strikethrough, c.expected.strikethrough);
    EXPECT_EQ(f.underline, c.expected.underline);
}

using U = Underline;
INSTANTIATE_TEST_SUITE_P(Hierarchy, Formats, ::testing::Values(
    // No pStyle: the default paragraph style (dotted) and the defaults (italic).
    FormatCase{"defaultsAndDefaultParagraphStyle", "", "", {false, true, false, U::Dotted}},
    FormatCase{"directBold", "", "<w:b/>", {true, true, false, U::Dotted}},
    FormatCase{"directOffBeatsDefaults", "", "<w:i w:val=\"off\"/>", {false, false, false, U::Dotted}},
    FormatCase{"directZeroIsOff", "", "<w:i w:val=\"0\"/>", {false, false, false, U::Dotted}},
    FormatCase{"directTrueIsOn", "", "<w:b w:val=\"true\"/>", {true, true, false, U::Dotted}},
    FormatCase{"directUnderlineNone", "", "<w:u w:val=\"none\"/>", {false, true, false, U::None}},
    FormatCase{"directDoubleIsSingle", "", "<w:u w:val=\"double\"/>", {false, true, false, U::Single}},
    FormatCase{"directWavyHeavyIsWave", "", "<w:u w:val=\"wavyHeavy\"/>", {false, true, false, U::Wave}},
    FormatCase{"directDashLongIsDash", "", "<w:u w:val=\"dashLong\"/>", {false, true, false, U::Dash}},
    FormatCase{"directDotDotDash", "", "<w:u w:val=\"dotDotDash\"/>", {false, true, false, U::DashDotDot}},
    FormatCase{"directDotDash", "", "<w:u w:val=\"dotDash\"/>", {false, true, false, U::DashDot}},
    FormatCase{"directUnderlineWithoutKind", "", "<w:u/>", {false, true, false, U::Single}},
    FormatCase{"directStrike", "", "<w:strike/>", {false, true, true, U::Dotted}},
    FormatCase{"directDoubleStrike", "", "<w:dstrike/>", {false, true, true, U::Dotted}},
    FormatCase{"characterStyle", "", "<w:rStyle w:val=\"Strong\"/>", {true, true, false, U::Dotted}},
    FormatCase{"characterStyleBasedOnTurnsOff", "", "<w:rStyle w:val=\"Quiet\"/>", {false, true, true, U::Dotted}},
    FormatCase{"directBeatsCharacterStyle", "", "<w:rStyle w:val=\"Strong\"/><w:b w:val=\"0\"/>", {false, true, false, U::Dotted}},
    FormatCase{"paragraphStyle", "<w:pStyle w:val=\"Heading\"/>", "", {true, true, false, U::Dotted}},
    FormatCase{"paragraphStyleChainOfTwo", "<w:pStyle w:val=\"Sub\"/>", "", {true, true, true, U::Dotted}},
    FormatCase{"paragraphStyleOffBeatsDefaults", "<w:pStyle w:val=\"Plain\"/>", "", {false, false, false, U::None}},
    FormatCase{"characterStyleBeatsParagraphStyle", "<w:pStyle w:val=\"Heading\"/>", "<w:rStyle w:val=\"Quiet\"/>", {false, true, true, U::Dotted}},
    FormatCase{"unknownParagraphStyleIsTheDefault", "<w:pStyle w:val=\"Nope\"/>", "", {false, true, false, U::Dotted}},
    FormatCase{"unknownCharacterStyleAddsNothing", "", "<w:rStyle w:val=\"Nope\"/>", {false, true, false, U::Dotted}},
    FormatCase{"basedOnLoopEnds", "", "<w:rStyle w:val=\"LoopA\"/>", {true, true, true, U::Dotted}},
    FormatCase{"tableStylesAreNotCharacterStyles", "", "<w:rStyle w:val=\"Grid\"/>", {false, true, false, U::Dotted}},
    // The paragraph mark's own properties format no text.
    FormatCase{"paragraphMarkPropertiesIgnored", "<w:rPr><w:b/></w:rPr>", "", {false, true, false, U::Dotted}},
    // An earlier revision's properties are not the run's.
    FormatCase{"revisionPropertiesIgnored", "", "<w:rPrChange><w:rPr><w:b/></w:rPr></w:rPrChange>", {false, true, false, U::Dotted}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormattedText, runsSplitWhereTheFormatChangesAndMergeWhereItDoesNot)
{
    const FormattedResult result = formatted(
        "<w:p><w:r><w:t xml:space=\"preserve\">plain </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r>"
        "<w:r><w:rPr><w:b/></w:rPr><w:tab/><w:t>more</w:t><w:br/></w:r><w:r><w:t>end</w:t></w:r></w:p>"
        "<w:p/><w:p><w:r><w:rPr><w:i/></w:rPr><w:t>two</w:t></w:r></w:p>",
        "");
    ASSERT_EQ(result.status, Status::Text) << result.error;
    ASSERT_EQ(result.paragraphs.size(), 3u);
    EXPECT_EQ(result.paragraphs[0].text, u"plain bold\tmore\nend");
    const RunFormat plain;
    RunFormat bold;
    bold.bold = true;
    RunFormat italic;
    italic.italic = true;
    EXPECT_EQ(result.paragraphs[0].runs, (std::vector<FormattedRun>{{6, plain}, {10, bold}, {3, plain}}));
    EXPECT_TRUE(result.paragraphs[1].text.empty());
    EXPECT_TRUE(result.paragraphs[1].runs.empty());
    EXPECT_EQ(result.paragraphs[2].runs, (std::vector<FormattedRun>{{3, italic}}));
}

TEST(FormattedText, paragraphsAreTheReadableTextsLines)
{
    // A text box inside a run, and a table.
    const std::string body =
        "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:txbxContent><w:p><w:r><w:t>box</w:t></w:r></w:p>"
        "</w:txbxContent><w:t>after</w:t></w:r></w:p>"
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>c1</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>c2</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
    const std::string package = docxPackage(documentXml(body));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(package.data());
    const FormattedResult result = extractFormattedText(bytes, package.size());
    const Result readable = extractText(bytes, package.size(), TextForm::Readable);
    ASSERT_EQ(result.status, Status::Text) << result.error;
    std::u16string joined;
    for (const FormattedParagraph& p : result.paragraphs) {
        std::size_t covered = 0;
        for (const FormattedRun& r : p.runs)
            covered += r.length;
        EXPECT_EQ(covered, p.text.size());
        joined += p.text + u"\n";
    }
    EXPECT_EQ(joined, readable.text);
    // The box's paragraph has its own format, not that of the run it stands in.
    ASSERT_EQ(result.paragraphs.size(), 3u);
    EXPECT_EQ(result.paragraphs[0].text, u"abox");
    EXPECT_FALSE(result.paragraphs[0].runs.back().format.bold);
    EXPECT_TRUE(result.paragraphs[1].runs.front().format.bold);
    // A table row is one paragraph, its cells separated by TAB.
    EXPECT_EQ(result.paragraphs[2].text, u"c1\tc2");
}

TEST(FormattedText, aStyleSheetThatCannotBeReadMeansNoStyleFormatting)
{
    const std::string body = oneRun("<w:pStyle w:val=\"Heading\"/>", "<w:i/>");
    for (const std::string& styles : {std::string("<w:styles"), stylesXml("<w:style>") ,
                                      std::string("<!DOCTYPE w:styles [<!ENTITY x \"y\">]>") + stylesXml(""),
                                      std::string("not xml at all"), std::string()}) {
        const FormattedResult result = formatted(body, styles.empty() ? "" : styles);
        ASSERT_EQ(result.status, Status::Text) << styles;
        ASSERT_EQ(result.paragraphs.size(), 1u);
        const RunFormat f = result.paragraphs[0].runs.at(0).format;
        EXPECT_TRUE(f.italic) << styles;
        EXPECT_FALSE(f.bold) << styles;
        EXPECT_EQ(f.underline, Underline::None) << styles;
    }
}

TEST(FormattedText, strictNamespaceStylesCount)
{
    const std::string strict = "http://purl.oclc.org/ooxml/wordprocessingml/main";
    const std::string styles = "<w:styles xmlns:w=\"" + strict + "\"><w:style w:type=\"character\" w:styleId=\"S\">"
                               "<w:rPr><w:b/></w:rPr></w:style></w:styles>";
    const std::string main = "<w:document xmlns:w=\"" + strict + "\"><w:body><w:p><w:r><w:rPr><w:rStyle w:val=\"S\"/>"
                             "</w:rPr><w:t>s</w:t></w:r></w:p></w:body></w:document>";
    const std::string package = docxPackage(main, {{"word/styles.xml", styles}});
    const FormattedResult result =
        extractFormattedText(reinterpret_cast<const std::uint8_t*>(package.data()), package.size());
    ASSERT_EQ(result.status, Status::Text) << result.error;
    ASSERT_EQ(result.paragraphs.size(), 1u);
    EXPECT_TRUE(result.paragraphs[0].runs.at(0).format.bold);
}

TEST(FormattedText, missingMainPartAndFailureKeepTheirStatus)
{
    const std::string noMain = fixtures::libzipArchive({{"word/styles.xml", sheet}});
    const FormattedResult missing =
        extractFormattedText(reinterpret_cast<const std::uint8_t*>(noMain.data()), noMain.size());
    EXPECT_EQ(missing.status, Status::MissingMainPart);
    EXPECT_TRUE(missing.paragraphs.empty());

    const std::string broken = docxPackage("<w:document xmlns:w=\"" + wordNs + "\"><w:body><w:p>");
    const FormattedResult failure =
        extractFormattedText(reinterpret_cast<const std::uint8_t*>(broken.data()), broken.size());
    EXPECT_EQ(failure.status, Status::Failure);
    EXPECT_TRUE(failure.paragraphs.empty());
    const Result routine = extractText(reinterpret_cast<const std::uint8_t*>(broken.data()), broken.size());
    EXPECT_EQ(failure.error, routine.error);

    const std::string notZip = "plain text";
    EXPECT_EQ(extractFormattedText(reinterpret_cast<const std::uint8_t*>(notZip.data()), notZip.size()).status,
              Status::Failure);
}

} // namespace
