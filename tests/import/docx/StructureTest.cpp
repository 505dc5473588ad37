// SPDX-License-Identifier: GPL-3.0-or-later
// The readable text's structure: list numbers and bullets, table rows, tracked changes in both
// views, headers, notes and comments on request, and the JSON form.

#include "docx/DocxText.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace orvel::docx;
using fixtures::documentXml;
using fixtures::docxPackage;
using Parts = std::vector<std::pair<std::string, std::string>>;

// Goes into the root element that part() writes and is also the text bodyWithRelationships()
// searches for, so it has to match, character for character, the declaration that documentXml()
// produces.
constexpr const char* wordNs = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
// Only a prefix: relationships() appends the last segment, so the type "header" becomes the full
// relationship type ending in /header.
constexpr const char* relType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Ids follow list position, starting at rId1, so the order of the pairs is part of the contract:
// the r:id values in bodyWithMarks depend on it. Append new entries at the end, since inserting
// one earlier shifts the ids after it.
std::string relationships(const std::vector<std::pair<std::string, std::string>>& typeAndTarget)
{
    std::string xml = "<?xml version=\"1.0\"?><Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    int id = 1;
    for (const auto& [type, target] : typeAndTarget)
        xml += "<Relationship Id=\"rId" + std::to_string(id++) + "\" Type=\"" + relType + type +
               "\" Target=\"" + target + "\"/>";
    return xml + "</Relationships>";
}

// Both the w: and r: prefixes are bound on the root, so the inner markup may use either without
// declaring it. The inner text goes in unescaped and has to be well-formed already.
std::string part(const char* root, const std::string& inner)
{
    return std::string("<?xml version=\"1.0\"?><w:") + root + " " + wordNs +
           " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" + inner +
           "</w:" + root + ">";
}

std::string numbering(const std::string& inner) { return part("numbering", inner); }

// The extractor gets a bare pointer and a length, so the package is kept in a named string that
// outlives the call. With the default options the result is the readable text with tracked changes
// accepted, as the Changes tests show.
Utf8Result run(const std::string& body, const Parts& extra, const TextOptions& options = {})
{
    const std::string package = docxPackage(documentXml(body), extra);
    return extractUtf8Text(reinterpret_cast<const std::uint8_t*>(package.data()), package.size(), options);
}

// A paragraph of text, numbered with numId at ilvl (or not, numId < 0), with extra pPr markup.
std::string item(const std::string& text, int numId = -1, int ilvl = 0, const std::string& pPr = {})
{
    // The extra markup goes ahead of the numbering properties, which puts a w:pStyle first in the
    // paragraph properties.
    std::string p = "<w:p><w:pPr>" + pPr;
    // Zero passes this test and is written out. The style case needs that: a paragraph with numId
    // 0 switches off the numbering it would inherit from its style, while a negative numId writes
    // no numbering at all and lets the style decide.
    if (numId >= 0)
        p += "<w:numPr><w:ilvl w:val=\"" + std::to_string(ilvl) + "\"/><w:numId w:val=\"" +
             std::to_string(numId) + "\"/></w:numPr>";
    return p + "</w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// The level's text is a pattern in which %1 stands for the counter of level 0 and %2 for that of
// level 1, so ilvl counts from 0 while the placeholders count from 1. Extra markup such as w:suff,
// w:isLgl or w:lvlRestart lands after w:lvlText.
std::string level(int ilvl, const std::string& format, const std::string& text, int start = 1,
                  const std::string& more = {})
{
    return "<w:lvl w:ilvl=\"" + std::to_string(ilvl) + "\"><w:start w:val=\"" + std::to_string(start) +
           "\"/><w:numFmt w:val=\"" + format + "\"/><w:lvlText w:val=\"" + text + "\"/>" + more + "</w:lvl>";
}

std::string abstractNum(int id, const std::string& levels)
{
    return "<w:abstractNum w:abstractNumId=\"" + std::to_string(id) + "\">" + levels + "</w:abstractNum>";
}

// A paragraph refers to the instance id, and the instance refers to the abstract list that holds
// the levels. Overrides belong to the instance, so two instances of one abstract list can differ
// in them.
std::string num(int id, int abstractId, const std::string& overrides = {})
{
    return "<w:num w:numId=\"" + std::to_string(id) + "\"><w:abstractNumId w:val=\"" +
           std::to_string(abstractId) + "\"/>" + overrides + "</w:num>";
}

// The order of the entries matters: the relationships come first and the numbering second, and the
// damaged numbering test cuts parts[1] by index.
Parts withNumbering(const std::string& numberingInner, const std::string& styles = {})
{
    Parts parts = {{"word/_rels/document.xml.rels", relationships({{"numbering", "numbering.xml"}})},
                   {"word/numbering.xml", numbering(numberingInner)}};
    // The styles part is added by its path alone, as the relationships built above list nothing
    // but the numbering. Without styles the part is left out of the package altogether.
    if (!styles.empty())
        parts.emplace_back("word/styles.xml", part("styles", styles));
    return parts;
}

// One single-level list format, applied to three paragraphs a, b and c. The start value is the
// number of the first paragraph, so a case can begin just before the point where the format
// changes shape.
struct FormatCase {
    const char* name;
    std::string format;
    std::string text;
    int start;
    std::string expected; // three paragraphs' lines
};

// GoogleTest prints the parameter when a case fails. With this operator in the same namespace it
// finds the case name there instead of falling back to dumping the object's bytes.
std::ostream& operator<<(std::ostream& os, const FormatCase& c) { return os << c.name; }

class ListFormat : public ::testing::TestWithParam<FormatCase> {};

// The three paragraphs use instance 1, which points to abstract list 0 with only level 0 defined.
// Each expected line is the label, a tab as the default suffix, and the text.
TEST_P(ListFormat, numbersEachParagraphAsWordShowsIt)
{
    const FormatCase& c = GetParam();
    const Utf8Result r = run(item("a", 1) + item("b", 1) + item("c", 1),
                             withNumbering(abstractNum(0, level(0, c.format, c.text, c.start)) + num(1, 0)));
    // An assertion rather than an expectation: when extraction fails, the error is reported and
    // the text comparison, which would only add noise, is skipped.
    ASSERT_EQ(r.status, Status::Text) << r.error;
    EXPECT_EQ(r.text, c.expected);
}

// Starts are picked to cross a boundary. lowerLetter from 25 gives y, z and then aa for 27;
// decimalZero from 9 gives 09 and then 10, so the padding stops at two digits; upperRoman from 8
// passes through the subtractive IX. Both symbol font bullets have to come out as the same bullet
// character, while a plain o stays as it is. For none the placeholder vanishes and the literals
// remain, so -%1- shows as two hyphens.
INSTANTIATE_TEST_SUITE_P(
    Formats, ListFormat,
    ::testing::Values(
        FormatCase{"decimal", "decimal", "%1.", 1, "1.\ta\n2.\tb\n3.\tc\n"},
        FormatCase{"decimalZero", "decimalZero", "%1.", 9, "09.\ta\n10.\tb\n11.\tc\n"},
        FormatCase{"lowerLetterPastZ", "lowerLetter", "%1)", 25, "y)\ta\nz)\tb\naa)\tc\n"},
        FormatCase{"upperLetter", "upperLetter", "(%1)", 1, "(A)\ta\n(B)\tb\n(C)\tc\n"},
        FormatCase{"lowerRoman", "lowerRoman", "%1.", 3, "iii.\ta\niv.\tb\nv.\tc\n"},
        FormatCase{"upperRoman", "upperRoman", "%1.", 8, "VIII.\ta\nIX.\tb\nX.\tc\n"},
        FormatCase{"ordinalAsDecimal", "ordinal", "%1", 1, "1\ta\n2\tb\n3\tc\n"},
        FormatCase{"cardinalTextAsDecimal", "cardinalText", "%1:", 1, "1:\ta\n2:\tb\n3:\tc\n"},
        FormatCase{"bulletCharacter", "bullet", "o", 1, "o\ta\no\tb\no\tc\n"},
        FormatCase{"symbolFontBullet", "bullet", "\xEF\x82\xB7", 1, "\xE2\x80\xA2\ta\n\xE2\x80\xA2\tb\n\xE2\x80\xA2\tc\n"},
        FormatCase{"wingdingsBullet", "bullet", "\xEF\x82\xA7", 1, "\xE2\x80\xA2\ta\n\xE2\x80\xA2\tb\n\xE2\x80\xA2\tc\n"},
        FormatCase{"noneShowsOnlyTheLiteral", "none", "-%1-", 1, "--\ta\n--\tb\n--\tc\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The numbering is the inner markup of the numbering part. An empty styles string means the
// package gets no styles part.
struct ListCase {
    const char* name;
    std::string numbering;
    std::string styles;
    std::string body;
    std::string expected;
};

std::ostream& operator<<(std::ostream& os, const ListCase& c) { return os << c.name; }

class Lists : public ::testing::TestWithParam<ListCase> {};

TEST_P(Lists, countAndRestartAsWordDoes)
{
    const ListCase& c = GetParam();
    const Utf8Result r = run(c.body, withNumbering(c.numbering, c.styles));
    ASSERT_EQ(r.status, Status::Text) << r.error;
    EXPECT_EQ(r.text, c.expected);
}

// Level 1 shows both counters, so the first sub-item under item 2 reads 2.1. and not 1. alone. The
// expected texts also indent by two spaces for each level below the top.
const std::string twoLevels = abstractNum(0, level(0, "decimal", "%1.") + level(1, "decimal", "%1.%2."));

INSTANTIATE_TEST_SUITE_P(
    Numbering, Lists,
    ::testing::Values(
        ListCase{"multiLevelRestartsTheDeeperLevel", twoLevels + num(1, 0), {},
                 item("a", 1) + item("a1", 1, 1) + item("a2", 1, 1) + item("b", 1) + item("b1", 1, 1),
                 "1.\ta\n  1.1.\ta1\n  1.2.\ta2\n2.\tb\n  2.1.\tb1\n"},
        ListCase{"lvlRestartZeroNeverRestarts",
                 abstractNum(0, level(0, "decimal", "%1.") + level(1, "lowerLetter", "%2)", 1, "<w:lvlRestart w:val=\"0\"/>")) + num(1, 0), {},
                 item("a", 1) + item("x", 1, 1) + item("b", 1) + item("y", 1, 1),
                 "1.\ta\n  a)\tx\n2.\tb\n  b)\ty\n"},
        ListCase{"instancesOfOneListContinueIt", twoLevels + num(1, 0) + num(2, 0), {},
                 item("a", 1) + item("b", 2) + item("c", 1), "1.\ta\n2.\tb\n3.\tc\n"},
        ListCase{"startOverrideRestarts",
                 twoLevels + num(1, 0) + num(2, 0, "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"1\"/></w:lvlOverride>"), {},
                 item("a", 1) + item("b", 1) + item("again", 2) + item("more", 2),
                 "1.\ta\n2.\tb\n1.\tagain\n2.\tmore\n"},
        ListCase{"levelOverrideReplacesTheLevel",
                 twoLevels + num(1, 0, "<w:lvlOverride w:ilvl=\"0\">" + level(0, "upperRoman", "%1:", 4) + "</w:lvlOverride>"), {},
                 item("a", 1) + item("b", 1), "IV:\ta\nV:\tb\n"},
        ListCase{"numberingThroughTheStyleAndItsBase", twoLevels + num(5, 0),
                 "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:pPr><w:numPr><w:numId w:val=\"5\"/></w:numPr></w:pPr></w:style>"
                 "<w:style w:type=\"paragraph\" w:styleId=\"Step\"><w:basedOn w:val=\"Base\"/></w:style>",
                 item("a", -1, 0, "<w:pStyle w:val=\"Step\"/>") + item("b", -1, 0, "<w:pStyle w:val=\"Step\"/>") +
                     item("none", 0, 0, "<w:pStyle w:val=\"Step\"/>") + item("plain"),
                 "1.\ta\n2.\tb\nnone\nplain\n"},
        ListCase{"suffixSpaceNothingAndTab",
                 abstractNum(0, level(0, "decimal", "%1.", 1, "<w:suff w:val=\"space\"/>")) +
                     abstractNum(1, level(0, "decimal", "%1.", 1, "<w:suff w:val=\"nothing\"/>")) +
                     abstractNum(2, level(0, "decimal", "%1.", 1, "<w:suff w:val=\"tab\"/>")) + num(1, 0) + num(2, 1) + num(3, 2),
                 {}, item("a", 1) + item("b", 2) + item("c", 3), "1. a\n1.b\n1.\tc\n"},
        ListCase{"legalNumbersShowDecimal",
                 abstractNum(0, level(0, "upperRoman", "%1.") + level(1, "decimal", "%1.%2.", 1, "<w:isLgl/>")) + num(1, 0),
                 {}, item("a", 1) + item("b", 1, 1), "I.\ta\n  1.1.\tb\n"},
        ListCase{"emptyListParagraphShowsItsNumber", twoLevels + num(1, 0), {},
                 "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr></w:p>" + item("b", 1),
                 "1.\t\n2.\tb\n"},
        ListCase{"aListStyleLinkTakesTheDefiningListsLevelsAndCounters",
                 "<w:abstractNum w:abstractNumId=\"0\"><w:styleLink w:val=\"Outline\"/>" + level(0, "upperLetter", "%1.") + "</w:abstractNum>"
                 "<w:abstractNum w:abstractNumId=\"1\"><w:numStyleLink w:val=\"Outline\"/></w:abstractNum>" + num(1, 0) + num(2, 1),
                 {}, item("a", 2) + item("b", 1) + item("c", 2), "A.\ta\nB.\tb\nC.\tc\n"},
        ListCase{"unknownInstanceNumbersNothing", twoLevels + num(1, 0), {}, item("a", 7), "a\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lists, aDamagedNumberingPartLeavesTheTextWithoutNumbers)
{
    Parts parts = withNumbering(abstractNum(0, level(0, "decimal", "%1.")) + num(1, 0));
    // Cutting five characters removes the end of the closing root tag, so the list definitions are
    // complete but the part is no longer well-formed. The result must still be Text, with the
    // label dropped rather than the paragraph.
    parts[1].second.resize(parts[1].second.size() - 5);
    const Utf8Result r = run(item("a", 1), parts);
    ASSERT_EQ(r.status, Status::Text) << r.error;
    EXPECT_EQ(r.text, "a\n");
}

// The cell properties element is written only when there is something to put in it, so the simple
// cases hold nothing but content. Callers pass whole paragraphs or a nested table, as text cannot
// stand directly in a cell.
std::string cell(const std::string& inner, const std::string& tcPr = {})
{
    return "<w:tc>" + (tcPr.empty() ? std::string() : "<w:tcPr>" + tcPr + "</w:tcPr>") + inner + "</w:tc>";
}

std::string para(const std::string& text) { return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>"; }

// The body holds complete block markup, and the expected text has one line for each row of the
// outer table, with tabs between the columns.
struct TableCase {
    const char* name;
    std::string body;
    std::string expected;
};

std::ostream& operator<<(std::ostream& os, const TableCase& c) { return os << c.name; }

class Tables : public ::testing::TestWithParam<TableCase> {};

TEST_P(Tables, giveOneLineARow)
{
    const Utf8Result r = run(GetParam().body, {});
    ASSERT_EQ(r.status, Status::Text) << r.error;
    EXPECT_EQ(r.text, GetParam().expected);
}

// Tabs mark columns, so nothing inside a cell may produce one: breaks, tabs and paragraph ends in
// a cell turn into single spaces, and an empty paragraph adds no second space. A gridSpan of 2
// yields one extra empty column, giving wide, two tabs, c. A vertical merge continuation is an
// empty cell, so its row starts with a tab. A row in which every cell is empty becomes a bare line
// end, without its tabs.
INSTANTIATE_TEST_SUITE_P(
    Layout, Tables,
    ::testing::Values(
        TableCase{"threeByThree",
                  "<w:tbl><w:tr>" + cell(para("a")) + cell(para("b")) + cell(para("c")) + "</w:tr><w:tr>" +
                      cell(para("d")) + cell(para("e")) + cell(para("f")) + "</w:tr></w:tbl>" + para("after"),
                  "a\tb\tc\nd\te\tf\nafter\n"},
        TableCase{"gridSpanKeepsTheColumns",
                  "<w:tbl><w:tr>" + cell(para("wide"), "<w:gridSpan w:val=\"2\"/>") + cell(para("c")) + "</w:tr><w:tr>" +
                      cell(para("a")) + cell(para("b")) + cell(para("c")) + "</w:tr></w:tbl>",
                  "wide\t\tc\na\tb\tc\n"},
        TableCase{"vMergeContinuationIsAnEmptyCell",
                  "<w:tbl><w:tr>" + cell(para("tall"), "<w:vMerge w:val=\"restart\"/>") + cell(para("b")) + "</w:tr><w:tr>" +
                      cell("<w:p/>", "<w:vMerge/>") + cell(para("d")) + "</w:tr></w:tbl>",
                  "tall\tb\n\td\n"},
        TableCase{"paragraphsAndBreaksInACellJoinedByASpace",
                  "<w:tbl><w:tr>" + cell(para("one") + "<w:p/>" + "<w:p><w:r><w:t>two</w:t><w:br/><w:t>three</w:t><w:tab/><w:t>four</w:t></w:r></w:p>") +
                      cell(para("x")) + "</w:tr></w:tbl>",
                  "one two three four\tx\n"},
        TableCase{"nestedTableFlattenedIntoItsCell",
                  "<w:tbl><w:tr>" + cell(para("outer") + "<w:tbl><w:tr>" + cell(para("i1")) + cell(para("i2")) +
                                         "</w:tr><w:tr>" + cell(para("i3")) + "</w:tr></w:tbl>" + para("end")) +
                      cell(para("next")) + "</w:tr></w:tbl>",
                  "outer i1 i2 i3 end\tnext\n"},
        TableCase{"emptyRowIsAnEmptyLine",
                  "<w:tbl><w:tr>" + cell(para("a")) + cell(para("b")) + "</w:tr><w:tr>" + cell("<w:p/>") + cell("<w:p/>") +
                      "</w:tr><w:tr>" + cell("<w:p/>") + cell(para("z")) + "</w:tr></w:tbl>",
                  "a\tb\n\n\tz\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside a table the label is followed by a tab, but here that would look like a column boundary.
// The default suffix therefore becomes a space, and the two paragraphs are joined by another: 1. a
// 2. b.
TEST(Tables, aListInACellKeepsItsNumberBeforeTheText)
{
    const Utf8Result r = run("<w:tbl><w:tr>" + cell(item("a", 1) + item("b", 1)) + "</w:tr></w:tbl>",
                             withNumbering(abstractNum(0, level(0, "decimal", "%1.")) + num(1, 0)));
    ASSERT_EQ(r.status, Status::Text) << r.error;
    EXPECT_EQ(r.text, "1. a 2. b\n");
}

// One body with its expected text in each of the two views. The accepted text is also what the
// default options have to give.
struct ChangeCase {
    const char* name;
    std::string body;
    std::string accepted;
    std::string rejected;
};

std::ostream& operator<<(std::ostream& os, const ChangeCase& c) { return os << c.name; }

class Changes : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(Changes, showTheChosenView)
{
    // Only the rejected view needs options of its own, as the accepted run below relies on the
    // default and so checks that default too.
    TextOptions reject;
    reject.changes = ChangeView::Rejected;
    const Utf8Result accepted = run(GetParam().body, {});
    const Utf8Result rejected = run(GetParam().body, {}, reject);
    ASSERT_EQ(accepted.status, Status::Text) << accepted.error;
    ASSERT_EQ(rejected.status, Status::Text) << rejected.error;
    EXPECT_EQ(accepted.text, GetParam().accepted);
    EXPECT_EQ(rejected.text, GetParam().rejected);
    // The JSON's paragraphs are the readable text's lines in both views.
    for (const bool reject : {false, true}) {
        TextOptions json;
        json.json = true;
        json.changes = reject ? ChangeView::Rejected : ChangeView::Accepted;
        // Invalid JSON makes parse() throw, which GoogleTest reports as a failure of this case, so
        // no separate validity check is needed.
        const nlohmann::json doc = nlohmann::json::parse(run(GetParam().body, {}, json).text);
        // Rebuilding the lines this way works because these bodies consist of plain paragraphs. A
        // table entry has rows in place of a text of its own, so a case with a table does not
        // belong in this suite.
        std::string lines;
        for (const auto& paragraph : doc["paragraphs"])
            lines += paragraph["text"].get<std::string>() + "\n";
        EXPECT_EQ(lines, reject ? GetParam().rejected : GetParam().accepted);
    }
    // The joined form is the routine's, whatever the view.
    const std::string package = docxPackage(documentXml(GetParam().body));
    // The rejected view is set on purpose: the call through the options has to equal the overload
    // that takes just a form and knows no view, which shows that the view has no effect on the
    // joined form.
    TextOptions joined;
    joined.form = TextForm::Joined;
    joined.changes = ChangeView::Rejected;
    EXPECT_EQ(extractUtf8Text(reinterpret_cast<const std::uint8_t*>(package.data()), package.size(), joined).text,
              extractUtf8Text(reinterpret_cast<const std::uint8_t*>(package.data()), package.size(), TextForm::Joined).text);
}

// The wrapper decides, not the text element: a move holds w:t on both sides, yet the text shows at
// only one place in each view. A paragraph mark belongs to the paragraph it ends, so deleting the
// mark of one joins it with two as onetwo when accepted, and an inserted mark does the same when
// rejected. A w:delText outside any w:del still counts as deleted text.
INSTANTIATE_TEST_SUITE_P(
    TrackedChanges, Changes,
    ::testing::Values(
        ChangeCase{"insertion",
                   "<w:p><w:r><w:t xml:space=\"preserve\">keep </w:t></w:r><w:ins w:id=\"1\" w:author=\"A\"><w:r><w:t>new</w:t></w:r></w:ins></w:p>",
                   "keep new\n", "keep \n"},
        ChangeCase{"deletion",
                   "<w:p><w:r><w:t xml:space=\"preserve\">keep </w:t></w:r><w:del w:id=\"1\" w:author=\"A\"><w:r><w:delText>old</w:delText></w:r></w:del></w:p>",
                   "keep \n", "keep old\n"},
        ChangeCase{"replacement",
                   "<w:p><w:del w:id=\"1\" w:author=\"A\"><w:r><w:delText>cat</w:delText></w:r></w:del>"
                   "<w:ins w:id=\"2\" w:author=\"A\"><w:r><w:t>dog</w:t></w:r></w:ins></w:p>",
                   "dog\n", "cat\n"},
        ChangeCase{"move",
                   "<w:p><w:moveFrom w:id=\"1\" w:author=\"A\"><w:r><w:t>moved</w:t></w:r></w:moveFrom><w:r><w:t>|</w:t></w:r>"
                   "<w:moveTo w:id=\"2\" w:author=\"A\"><w:r><w:t>moved</w:t></w:r></w:moveTo></w:p>",
                   "|moved\n", "moved|\n"},
        ChangeCase{"deletedParagraphMarkJoinsTheParagraphs",
                   "<w:p><w:pPr><w:rPr><w:del w:id=\"1\" w:author=\"A\"/></w:rPr></w:pPr><w:r><w:t>one</w:t></w:r></w:p>"
                   "<w:p><w:r><w:t>two</w:t></w:r></w:p><w:p><w:r><w:t>three</w:t></w:r></w:p>",
                   "onetwo\nthree\n", "one\ntwo\nthree\n"},
        ChangeCase{"insertedParagraphMarkSplitsOnlyWhenAccepted",
                   "<w:p><w:pPr><w:rPr><w:ins w:id=\"1\" w:author=\"A\"/></w:rPr></w:pPr><w:r><w:t>one</w:t></w:r></w:p>"
                   "<w:p><w:r><w:t>two</w:t></w:r></w:p>",
                   "one\ntwo\n", "onetwo\n"},
        ChangeCase{"strayDeletedTextNeverInTheAcceptedView",
                   "<w:p><w:r><w:t>a</w:t><w:delText>gone</w:delText></w:r></w:p>", "a\n", "agone\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Changes, aRowTheViewLeavesOutLeavesNothing)
{
    // Three rows: one untouched, one whose row properties mark it as deleted and one marked as
    // inserted. The cell text carries no marking itself, so the row's mark alone has to drop the
    // row, and no blank line may remain in its place.
    const std::string body = "<w:tbl><w:tr>" + cell(para("kept")) + "</w:tr>"
                             "<w:tr><w:trPr><w:del w:id=\"1\" w:author=\"A\"/></w:trPr>" + cell(para("deleted")) + "</w:tr>"
                             "<w:tr><w:trPr><w:ins w:id=\"2\" w:author=\"A\"/></w:trPr>" + cell(para("inserted")) + "</w:tr></w:tbl>";
    for (const bool reject : {false, true}) {
        TextOptions options;
        options.changes = reject ? ChangeView::Rejected : ChangeView::Accepted;
        EXPECT_EQ(run(body, {}, options).text, reject ? "kept\ndeleted\n" : "kept\ninserted\n");
        // The same options object is reused, so the JSON run keeps the view chosen above.
        options.json = true;
        const nlohmann::json doc = nlohmann::json::parse(run(body, {}, options).text);
        const auto& rows = doc["paragraphs"][0]["rows"];
        // This has to stop the test, because rows[1] is read next and indexing a const JSON array
        // past its end is undefined behaviour.
        ASSERT_EQ(rows.size(), 2u) << doc.dump();
        EXPECT_EQ(rows[1]["cells"][0]["paragraphs"][0]["text"], reject ? "deleted" : "inserted");
    }
}

// A document with a header, a footer, two footnotes, an endnote and a comment.
Parts otherParts()
{
    // The relationships must stay at index 0, where other tests cut or replace them. By position
    // the first header is rId1, the footer rId2 and the second header rId6, the ids used in
    // bodyWithMarks. The second header's target is absolute while the others are relative to
    // word/, so both ways of resolving are covered. The footnotes are stored as 7 and then 3, the
    // reverse of their use, with a separator that must not be shown.
    return {{"word/_rels/document.xml.rels",
             relationships({{"header", "header1.xml"}, {"footer", "footer1.xml"}, {"footnotes", "footnotes.xml"},
                            {"endnotes", "endnotes.xml"}, {"comments", "comments.xml"}, {"header", "/word/header2.xml"}})},
            {"word/header1.xml", part("hdr", para("Head"))},
            {"word/header2.xml", part("hdr", para("Second head"))},
            {"word/footer1.xml", part("ftr", para("Foot"))},
            {"word/footnotes.xml",
             part("footnotes", "<w:footnote w:type=\"separator\" w:id=\"-1\">" + para("----") + "</w:footnote>"
                               "<w:footnote w:id=\"7\">" + para("Seven") + para("more") + "</w:footnote>"
                               "<w:footnote w:id=\"3\">" + para("Three") + "</w:footnote>")},
            {"word/endnotes.xml", part("endnotes", "<w:endnote w:id=\"2\">" + para("End") + "</w:endnote>")},
            {"word/comments.xml", part("comments", "<w:comment w:id=\"0\" w:author=\"Ann\">" + para("Nice") + "</w:comment>")}};
}

// Footnote 3 is referenced before footnote 7, so they show as [1] and [2]: numbers follow the
// order of reference, not the ids. The endnote shows as [i] and comment 0 as [1]. There are two
// sections, one closed inside the second paragraph and one at the end of the body. Both refer to
// rId1, so that header must be written once although it is named twice. The second paragraph has
// no text and gives an empty line.
const std::string bodyWithMarks =
    "<w:p><w:r><w:t>A</w:t></w:r><w:r><w:footnoteReference w:id=\"3\"/></w:r><w:r><w:t>B</w:t></w:r>"
    "<w:r><w:footnoteReference w:id=\"7\"/></w:r><w:r><w:endnoteReference w:id=\"2\"/></w:r>"
    "<w:commentRangeStart w:id=\"0\"/><w:r><w:t>C</w:t></w:r><w:commentRangeEnd w:id=\"0\"/>"
    "<w:r><w:commentReference w:id=\"0\"/></w:r></w:p>"
    "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId1\"/></w:sectPr></w:pPr></w:p>"
    "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId6\"/><w:headerReference w:type=\"first\" r:id=\"rId1\"/>"
    "<w:footerReference w:type=\"default\" r:id=\"rId2\"/></w:sectPr>";

std::string bodyWithRelationships(const std::string& body)
{
    // documentXml binds w: only; the section references need r: too.
    std::string xml = documentXml(body);
    // If the declaration were not found, the position would be npos and the insert below would
    // throw std::out_of_range, so a change in documentXml() shows up as a failing test at once.
    // The match lies inside the root's start tag, which makes it a valid place for another
    // attribute.
    const std::size_t at = xml.find(wordNs);
    xml.insert(at, "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" ");
    return xml;
}

// Like run(), but with the r: prefix bound in the body, which the section references need. A test
// can pass its own body or keep the one that refers to all the other parts.
Utf8Result runParts(const Parts& parts, const TextOptions& options, const std::string& body = bodyWithMarks)
{
    const std::string package = docxPackage(bodyWithRelationships(body), parts);
    return extractUtf8Text(reinterpret_cast<const std::uint8_t*>(package.data()), package.size(), options);
}

TEST(OtherParts, areLeftOutUnlessAskedFor)
{
    const Utf8Result r = runParts(otherParts(), {});
    ASSERT_EQ(r.status, Status::Text) << r.error;
    // Without the options even the reference marks vanish, so the text is ABC and not
    // A[1]B[2][i]C[1]. The second line end belongs to the empty paragraph that carries the
    // section.
    EXPECT_EQ(r.text, "ABC\n\n");
    EXPECT_TRUE(r.warnings.empty());
}

TEST(OtherParts, comeAroundTheBodyWhenAskedFor)
{
    TextOptions all;
    all.headers = all.notes = all.comments = true;
    const Utf8Result r = runParts(otherParts(), all);
    ASSERT_EQ(r.status, Status::Text) << r.error;
    // Headers come before the body in order of first reference; then come the body, footers,
    // footnotes, endnotes and comments. The two paragraphs of footnote 7 are joined by a space to
    // keep one line per note, and the separator note does not appear.
    EXPECT_EQ(r.text, "Head\nSecond head\n"
                      "A[1]B[2][i]C[1]\n\n"
                      "Foot\n"
                      "[1] Three\n[2] Seven more\n"
                      "[i] End\n"
                      "[comment 1, Ann] Nice\n");
    EXPECT_TRUE(r.warnings.empty());
}

// Describes one part to break and a text found only in that part, so its absence from the output
// shows that the part was skipped.
struct BrokenCase {
    const char* name;
    std::string entry;   // the part to break
    bool remove;         // left out of the package, else cut short
    std::string missing; // what no longer appears
};

std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.name; }

class BrokenPart : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPart, isSkippedWithOneWarningAndTheBodyWritten)
{
    Parts parts = otherParts();
    // Erasing invalidates the iterator, so the break at the end of the body is required: the loop
    // must not advance it afterwards. Entry names occur once in the list, so stopping at the first
    // match is enough.
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        if (it->first != GetParam().entry)
            continue;
        if (GetParam().remove)
            parts.erase(it);
        else
            it->second.resize(it->second.size() / 2);
        break;
    }
    TextOptions all;
    all.headers = all.notes = all.comments = true;
    for (const bool json : {false, true}) {
        all.json = json;
        const Utf8Result r = runParts(parts, all);
        ASSERT_EQ(r.status, Status::Text) << r.error;
        // Exactly one warning, even for the first header, which both sections refer to. It is an
        // assertion because the next line reads the first warning.
        ASSERT_EQ(r.warnings.size(), 1u) << r.text;
        EXPECT_NE(r.warnings[0].find(GetParam().entry), std::string::npos) << r.warnings[0];
        EXPECT_EQ(r.text.find(GetParam().missing), std::string::npos) << r.text;
        // The second header is intact in every case, so it has to survive the loss of any other
        // part, the first header included.
        EXPECT_NE(r.text.find("Second head"), std::string::npos) << r.text;
        // accept() checks the syntax without throwing. In the text form the body line must be
        // unchanged, marks included: they are numbered from the references in the body, so a
        // missing notes or comments part does not remove them.
        if (json)
            EXPECT_TRUE(nlohmann::json::accept(r.text)) << r.text;
        else
            EXPECT_NE(r.text.find("A[1]B[2][i]C[1]\n"), std::string::npos) << r.text;
    }
}

// The value Head followed by a line end cannot match the surviving second header, whose head is in
// lower case and whose comparison is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Parts, BrokenPart,
    ::testing::Values(BrokenCase{"headerMissing", "word/header1.xml", true, "Head\n"},
                      BrokenCase{"headerDamaged", "word/header1.xml", false, "Head\n"},
                      BrokenCase{"footerMissing", "word/footer1.xml", true, "Foot"},
                      BrokenCase{"footnotesDamaged", "word/footnotes.xml", false, "Seven"},
                      BrokenCase{"endnotesMissing", "word/endnotes.xml", true, "End"},
                      BrokenCase{"commentsDamaged", "word/comments.xml", false, "Nice"},
                      BrokenCase{"commentsMissing", "word/comments.xml", true, "Nice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OtherParts, damagedRelationshipsSkipEveryOtherPartWithOneWarning)
{
    Parts parts = otherParts();
    // Forty characters end inside the start tag of the root element, so no relationship is left to
    // read and none of the other parts can be located.
    parts[0].second.resize(40);
    TextOptions all;
    all.headers = all.notes = all.comments = true;
    const Utf8Result r = runParts(parts, all);
    ASSERT_EQ(r.status, Status::Text) << r.error;
    // Searching backwards from position 0 is a starts-with test: the body must come first, with no
    // header text ahead of it. The marks are still numbered, as they need only the body.
    EXPECT_EQ(r.text.rfind("A[1]B[2][i]C[1]\n", 0), 0u) << r.text;
    EXPECT_GE(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("word/_rels/document.xml.rels"), std::string::npos) << r.warnings[0];
}

TEST(Json, givesMetadataParagraphsTablesAndParts)
{
    Parts parts = otherParts();
    parts.emplace_back("docProps/core.xml",
                       "<?xml version=\"1.0\"?><cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                       "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\">"
                       "<dc:title>The \"report\"</dc:title><dc:creator>Ann</dc:creator>"
                       "<dcterms:created>2024-01-02T03:04:05Z</dcterms:created></cp:coreProperties>");
    // The style has an id, a display name, an outline level and bold, so the checks below can tell
    // which of them reaches the JSON.
    parts.emplace_back("word/styles.xml",
                       part("styles", "<w:style w:type=\"paragraph\" w:styleId=\"H1\"><w:name w:val=\"heading 1\"/>"
                                      "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>"));
    // The numbering is appended as the seventh entry, which leaves rId1 to rId6 as bodyWithMarks
    // expects them.
    parts[0].second = relationships({{"header", "header1.xml"}, {"footer", "footer1.xml"}, {"footnotes", "footnotes.xml"},
                                     {"endnotes", "endnotes.xml"}, {"comments", "comments.xml"}, {"header", "/word/header2.xml"},
                                     {"numbering", "numbering.xml"}});
    parts.emplace_back("word/numbering.xml", numbering(abstractNum(0, level(0, "decimal", "%1.")) + num(1, 0)));
    std::string package = docxPackage(
        bodyWithRelationships(item("Title", -1, 0, "<w:pStyle w:val=\"H1\"/>") + item("step", 1) +
                              "<w:p><w:r><w:rPr><w:i/><w:u w:val=\"wave\"/></w:rPr><w:t>it</w:t></w:r><w:r><w:rPr><w:strike/></w:rPr>"
                              "<w:t>s</w:t></w:r></w:p>"
                              "<w:tbl><w:tr>" + cell(para("a") + para("a2")) + cell(para("b")) + "</w:tr></w:tbl>" + bodyWithMarks),
        parts);
    // The relationships part must name core.xml for the metadata to be read.
    TextOptions options;
    options.json = options.headers = options.notes = options.comments = true;
    {
        const std::string rels = "_rels/.rels";
        std::vector<std::pair<std::string, std::string>> entries = parts;
        entries.emplace_back(rels, "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                   "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
                                   "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
                                   "</Relationships>");
        // This archive is put together by hand, so the content types and the main document have to
        // be listed here next to the shared parts. The result replaces the package built above,
        // and the two bodies are the same.
        std::vector<std::pair<std::string, std::string>> all = {
            {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
            {"word/document.xml", bodyWithRelationships(item("Title", -1, 0, "<w:pStyle w:val=\"H1\"/>") + item("step", 1) +
                                                        "<w:p><w:r><w:rPr><w:i/><w:u w:val=\"wave\"/></w:rPr><w:t>it</w:t></w:r><w:r><w:rPr><w:strike/></w:rPr>"
                                                        "<w:t>s</w:t></w:r></w:p>"
                                                        "<w:tbl><w:tr>" + cell(para("a") + para("a2")) + cell(para("b")) + "</w:tr></w:tbl>" + bodyWithMarks)}};
        all.insert(all.end(), entries.begin(), entries.end());
        package = fixtures::libzipArchive(all);
    }
    const Utf8Result r = extractUtf8Text(reinterpret_cast<const std::uint8_t*>(package.data()), package.size(), options);
    ASSERT_EQ(r.status, Status::Text) << r.error;
    // The streamed operand is evaluated only when the expectation fails, so the first warning is
    // not read from an empty list.
    EXPECT_TRUE(r.warnings.empty()) << r.warnings[0];
    const nlohmann::json doc = nlohmann::json::parse(r.text);
    EXPECT_EQ(doc["metadata"]["title"], "The \"report\"");
    EXPECT_EQ(doc["metadata"]["creator"], "Ann");
    EXPECT_EQ(doc["metadata"]["created"], "2024-01-02T03:04:05Z");
    // A property that the core part does not hold is left out as a key, not written as null or as
    // an empty string.
    EXPECT_FALSE(doc["metadata"].contains("modified"));
    const auto& ps = doc["paragraphs"];
    // Entries 0 to 4 are read below, so a shorter array has to end the test here.
    ASSERT_GE(ps.size(), 5u);
    EXPECT_EQ(ps[0]["type"], "paragraph");
    // The style appears under its display name, not its id H1. The outline level counts from 0 and
    // the heading from 1, so level 0 gives heading 1. Bold comes from the style, as the run itself
    // has no properties.
    EXPECT_EQ(ps[0]["style"], "heading 1");
    EXPECT_EQ(ps[0]["heading"], 1);
    EXPECT_EQ(ps[0]["runs"][0]["bold"], true);
    // In JSON the label is kept apart: the paragraph's text is step without 1. or a tab, unlike
    // the line in the readable text.
    EXPECT_EQ(ps[1]["list"]["label"], "1.");
    EXPECT_EQ(ps[1]["list"]["level"], 0);
    EXPECT_EQ(ps[1]["text"], "step");
    // A paragraph outside any list still has the key, with null as its value.
    EXPECT_TRUE(ps[2]["list"].is_null());
    EXPECT_EQ(ps[2]["text"], "its");
    ASSERT_EQ(ps[2]["runs"].size(), 2u);
    EXPECT_EQ(ps[2]["runs"][0]["italic"], true);
    EXPECT_EQ(ps[2]["runs"][0]["underline"], "wave");
    EXPECT_EQ(ps[2]["runs"][1]["strikethrough"], true);
    // A table takes its place among the paragraphs in document order, told apart by its type. Its
    // cells keep their paragraphs separate, where the readable text would join a and a2 with a
    // space.
    EXPECT_EQ(ps[3]["type"], "table");
    EXPECT_EQ(ps[3]["rows"][0]["cells"][0]["paragraphs"][1]["text"], "a2");
    EXPECT_EQ(ps[3]["rows"][0]["cells"][1]["paragraphs"][0]["text"], "b");
    EXPECT_EQ(ps[4]["text"], "A[1]B[2][i]C[1]");
    EXPECT_EQ(doc["headers"].size(), 2u);
    EXPECT_EQ(doc["headers"][0]["paragraphs"][0]["text"], "Head");
    EXPECT_EQ(doc["footers"][0]["paragraphs"][0]["text"], "Foot");
    // Note numbers are strings, since endnotes count in roman numerals such as i, whereas the
    // comment number below is an integer. A reader of the JSON depends on this difference in type.
    EXPECT_EQ(doc["footnotes"][0]["number"], "1");
    EXPECT_EQ(doc["footnotes"][0]["paragraphs"][0]["text"], "Three");
    EXPECT_EQ(doc["footnotes"][1]["paragraphs"][1]["text"], "more");
    EXPECT_EQ(doc["endnotes"][0]["number"], "i");
    EXPECT_EQ(doc["comments"][0]["number"], 1);
    EXPECT_EQ(doc["comments"][0]["author"], "Ann");
    EXPECT_EQ(doc["comments"][0]["paragraphs"][0]["text"], "Nice");
}

// Starts with the byte order mark and then writes each code unit low byte first, so 0xD83D becomes
// 3D D8. Units are not checked or paired, which lets a lone surrogate reach the decoder as the
// test below needs.
std::string utf16le(const std::u16string& text)
{
    std::string out = "\xFF\xFE";
    for (const char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

// The surrogates are written as hex escapes because a universal character name may not denote one.
// The carriage return is a character reference, since an XML parser turns a literal one into a
// line feed before the text is seen.
TEST(Json, escapesWhatJsonStringsCannotHoldAndStaysValidUtf8)
{
    // Quote, backslash, tab, break, a carriage return and DEL in the text; in UTF-16, a character
    // beyond the BMP as a pair and a lone surrogate (which the decoder makes U+FFFD).
    const std::u16string body =
        u"<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        u"<w:body><w:p><w:r><w:t>q\"b\\</w:t><w:tab/><w:t>x</w:t><w:br/><w:t>&#13;\x7F</w:t>"
        u"<w:t>\xD83D\xDE00 \xD800!</w:t></w:r></w:p>"
        u"<w:p><w:r><w:t>abcdefghijklmnopq\"rstuvwxyz0123\\456789ABCDEFGHIJKLMNOPQRSTUVWX&#9;YZ</w:t></w:r></w:p>"
        u"</w:body></w:document>";
    // The archive holds nothing but the main part, without relationships or content types, so the
    // text must be found by the part's name alone.
    const std::string package = fixtures::libzipArchive({{"word/document.xml", utf16le(body)}});
    TextOptions options;
    options.json = true;
    const Utf8Result r = extractUtf8Text(reinterpret_cast<const std::uint8_t*>(package.data()), package.size(), options);
    ASSERT_EQ(r.status, Status::Text) << r.error;
    // Looks at the raw output before parsing, since a parsed value no longer shows how it was
    // escaped. The tab element, the break and the carriage return must appear as \t, \n and \r,
    // next to an escaped quote and a doubled backslash.
    EXPECT_NE(r.text.find("q\\\"b\\\\\\tx\\n\\r"), std::string::npos) << r.text;
    const nlohmann::json doc = nlohmann::json::parse(r.text);
    // DEL needs no escape in JSON and comes back unchanged. The surrogate pair becomes one
    // four-byte UTF-8 sequence, while the lone surrogate becomes the replacement character, which
    // keeps the output valid UTF-8.
    EXPECT_EQ(doc["paragraphs"][0]["text"], "q\"b\\\tx\n\r\x7F\xF0\x9F\x98\x80 \xEF\xBF\xBD!");
    // The w:t elements, the tab and the break all sit in one run, so the run's text has to equal
    // the whole paragraph's text.
    EXPECT_EQ(doc["paragraphs"][0]["runs"][0]["text"], doc["paragraphs"][0]["text"]);
    // Long stretches with something to escape anywhere in them.
    EXPECT_EQ(doc["paragraphs"][1]["text"], "abcdefghijklmnopq\"rstuvwxyz0123\\456789ABCDEFGHIJKLMNOPQRSTUVWX\tYZ");
    // The archive has no core properties part, so the metadata has nothing in it.
    EXPECT_TRUE(doc["metadata"].empty());
}

TEST(Json, aMissingMainPartIsStillJsonWithTheMissingPartText)
{
    // A readable archive without word/document.xml, so it is the search for the main part that
    // fails and not the opening of the archive.
    const std::string package = fixtures::libzipArchive({{"other.xml", "<a/>"}});
    TextOptions options;
    options.json = true;
    const Utf8Result r = extractUtf8Text(reinterpret_cast<const std::uint8_t*>(package.data()), package.size(), options);
    EXPECT_EQ(r.status, Status::MissingMainPart);
    // The text is parsed although the status is not Text: callers who asked for JSON get a JSON
    // document here too, with the message under its own key and an empty paragraph list.
    const nlohmann::json doc = nlohmann::json::parse(r.text);
    EXPECT_EQ(doc["missingMainPart"], std::string(missingPartTextUtf8));
    EXPECT_TRUE(doc["paragraphs"].empty());
}

} // namespace
