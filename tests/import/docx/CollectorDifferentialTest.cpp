// SPDX-License-Identifier: GPL-3.0-or-later
// The collector on the engine's own tokenizer against the reading it replaced (MarkupScanner's
// pass and libxml2's SAX2 parser, kept in the oracle): every part of every corpus document that
// the collector reads, the fuzzers' part seeds and the hostile shapes, in every form, view of
// tracked changes and set of interests the engine's sinks ask for. Every output the engine gives
// (readable, joined, JSON, the editor's formatted text, the page's text) is one of those sinks
// over these events and the other parts, which the collector does not read: the same events and
// the same verdict mean the same text and the same failures. Where the two differ because
// libxml2 departs from XML 1.0, a row below says so, and XML 1.0 is kept.

#include "docx/DocxText.h"
#include "import/docx/TextDecoder.h"
#include "import/docx/TextRunCollector.h"
#include "import/docx/oracle/LibxmlOracle.h"
#include "import/docx/oracle/SinkTrace.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace orvel::docx;
using detail::TextRunCollector;
using detail::TextSink;
using oracle::SinkTrace;

struct Reading {
    const char* name;
    TextForm form;
    ChangeView view;
    unsigned interests;
};

constexpr unsigned paragraphs = TextSink::ParagraphProperties;
constexpr unsigned runs = TextSink::RunProperties;
constexpr unsigned sections = TextSink::Sections;

// The joined text; the readable text without and with headers (its builder always takes paragraph
// properties) and JSON, each in both views; the formatted text, which shows changes accepted.
const Reading readings[] = {
    {"joined", TextForm::Joined, ChangeView::Accepted, 0},
    {"readable", TextForm::Readable, ChangeView::Accepted, paragraphs},
    {"readableWithHeaders", TextForm::Readable, ChangeView::Accepted, paragraphs | sections},
    {"formatted", TextForm::Readable, ChangeView::Accepted, runs | paragraphs},
    {"json", TextForm::Readable, ChangeView::Accepted, runs | paragraphs | sections},
    {"readableRejected", TextForm::Readable, ChangeView::Rejected, paragraphs},
    {"readableWithHeadersRejected", TextForm::Readable, ChangeView::Rejected, paragraphs | sections},
    {"jsonRejected", TextForm::Readable, ChangeView::Rejected, runs | paragraphs | sections},
};

struct Outcome {
    bool accepted;
    std::string error;
    std::string trace;
};

// The engine's reading, the markup pushed in pieces of piece bytes (0: whole).
Outcome ours(const std::string& utf8, const Reading& r, std::size_t piece = 0)
{
    SinkTrace sink(r.interests);
    TextRunCollector collector(sink, r.form, TextRunCollector::defaultTextLimit, r.view);
    if (piece == 0)
        piece = std::max<std::size_t>(utf8.size(), 1);
    bool ok = true;
    for (std::size_t at = 0; ok && at < utf8.size(); at += piece)
        ok = collector.push(utf8.data() + at, std::min(piece, utf8.size() - at));
    ok = collector.finish() && ok;
    return {ok, collector.error(), sink.trace()};
}

// The reading before: libxml2 pulling the markup in (as the main part was read), or pushed in
// 64 KiB pieces (as the other parts were).
Outcome theirs(const std::string& utf8, const Reading& r, bool pulled, bool libxml2Values = true)
{
    SinkTrace sink(r.interests, libxml2Values);
    const auto outcome = oracle::libxml2Text(utf8, sink, r.form, r.view, pulled ? 0 : 65536);
    return {outcome.accepted, outcome.error, sink.trace()};
}

// "than the limit of N" in a message, or empty.
std::string limitNamed(const std::string& error)
{
    std::smatch m;
    return std::regex_search(error, m, std::regex("than the limit of [0-9]+")) ? m.str() : std::string();
}

void expectSameReading(const std::string& utf8, const std::string& what, bool pulled)
{
    for (const Reading& r : readings) {
        const Outcome now = ours(utf8, r);
        const Outcome before = theirs(utf8, r, pulled);
        ASSERT_EQ(now.accepted, before.accepted)
            << what << " (" << r.name << ")\n  now: " << now.error << "\n  before: " << before.error;
        if (!now.accepted) {
            EXPECT_FALSE(now.error.empty()) << what;
            EXPECT_EQ(now.error.find('\n'), std::string::npos) << now.error;
            // A part refused for one of the engine's limits names that limit, as before.
            EXPECT_EQ(limitNamed(now.error), limitNamed(before.error))
                << what << " (" << r.name << ")\n  now: " << now.error << "\n  before: " << before.error;
            continue;
        }
        ASSERT_EQ(now.trace, before.trace) << what << " (" << r.name << ")";
    }
    // Wherever the pieces are cut, the reading stays.
    for (const Reading& r : {readings[0], readings[4]}) {
        const Outcome whole = ours(utf8, r);
        const Outcome split = ours(utf8, r, 1 + utf8.size() % 4093);
        ASSERT_EQ(split.accepted, whole.accepted) << what;
        ASSERT_EQ(split.trace, whole.trace) << what;
    }
}

std::string decoded(const std::string& bytes)
{
    detail::TextDecoder decoder;
    std::string out;
    decoder.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out);
    decoder.finish(out);
    return out;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parts the collector reads: the main part, headers and footers, notes and comments.
bool collectorReads(const std::string& name)
{
    static const std::regex parts("word/(document|header[0-9]*|footer[0-9]*|footnotes|endnotes|comments)\\.xml");
    return std::regex_match(name, parts);
}

TEST(CollectorDifferential, everyPartTheCollectorReadsInTheCorpus)
{
    const fs::path corpus = ORVEL_DOCX_CORPUS;
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    std::size_t parts = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (entry.path().extension() != ".docx")
            continue;
        int error = 0;
        zip_t* archive = zip_open(entry.path().c_str(), ZIP_RDONLY, &error);
        if (archive == nullptr)
            continue;
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
            if (!collectorReads(name))
                continue;
            zip_stat_t stat;
            zip_file_t* file = zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0
                                   ? zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)
                                   : nullptr;
            if (file == nullptr)
                continue;
            std::string bytes(stat.size, '\0');
            const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
            if (got != static_cast<zip_int64_t>(stat.size))
                continue;
            expectSameReading(decoded(bytes), entry.path().filename().string() + ": " + name,
                              name == "word/document.xml");
            ++parts;
        }
        zip_close(archive);
    }
    EXPECT_GT(parts, 0u);
}

TEST(CollectorDifferential, theFuzzersPartSeeds)
{
    const fs::path dir = fs::temp_directory_path() / ("orvel-collector-seeds-" + std::to_string(::getpid()));
    fs::create_directories(dir / "docx");
    fs::create_directories(dir / "part");
    const std::string command = "python3 '" ORVEL_FUZZ_SEEDS "' '" + (dir / "docx").string() + "' '" +
                                (dir / "part").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::size_t seeds = 0;
    for (const auto& entry : fs::directory_iterator(dir / "part")) {
        const std::string bytes = readFile(entry.path());
        if (bytes.empty())
            continue;
        // The first byte picks the part fuzzer's piece size; the rest is the part.
        const std::string utf8 = decoded(bytes.substr(1));
        expectSameReading(utf8, entry.path().filename().string() + " (pulled)", true);
        expectSameReading(utf8, entry.path().filename().string() + " (pushed)", false);
        ++seeds;
    }
    fs::remove_all(dir);
    EXPECT_GT(seeds, 10u);
}

std::string repeat(const std::string& s, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

const std::string W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const std::string root = "<w:document xmlns:w=\"" + W + "\">";
const std::string rootEnd = "</w:document>";

std::string attributes(std::size_t n)
{
    std::string a;
    for (std::size_t i = 0; i < n; ++i)
        a += " w:a" + std::to_string(i) + "=\"v\"";
    return a;
}

// Shapes made to be slow or hungry, within the limits and beyond them, and the text-node edges
// the collector's whitespace rule depends on.
TEST(CollectorDifferential, hostileShapesAndTextNodeEdges)
{
    const std::string shapes[] = {
        root + repeat("<w:p>", 9998) + "<w:r><w:t>deep</w:t></w:r>" + repeat("</w:p>", 9998) + rootEnd,
        root + repeat("<w:p>", 9999) + "<w:r><w:t>deep</w:t></w:r>" + repeat("</w:p>", 9999) + rootEnd,
        root + "<w:p><w:r" + attributes(255) + "><w:t>many</w:t></w:r></w:p>" + rootEnd,
        root + "<w:p><w:r" + attributes(256) + "><w:t>many</w:t></w:r></w:p>" + rootEnd,
        root + repeat("<a:x xmlns:a=\"urn:a\">", 255) + "<w:p><w:r><w:t>in scope</w:t></w:r></w:p>" +
            repeat("</a:x>", 255) + rootEnd,
        root + repeat("<a:x xmlns:a=\"urn:a\">", 256) + repeat("</a:x>", 256) + rootEnd,
        root + "<w:p><w:r><w:t>" + repeat("x]]", 20000) + "</w:t></w:r></w:p>" + rootEnd,
        root + "<w:p><w:r><w:t>" + repeat("x]]", 20000) + "]]>" + "</w:t></w:r></w:p>" + rootEnd,
        root + "<w:p><w:r><w:t>" + repeat("&amp;&#x1F600;\r\n", 20000) + "</w:t></w:r></w:p>" + rootEnd,
        root + "<w:p><w:r><w:t>" + repeat(" \t\r\n", 30000) + "</w:t></w:r></w:p>" + rootEnd,
        // Whitespace kept or dropped by text node: comments, instructions and CDATA part them.
        root + "<w:p><w:r><w:t> <!-- c --> x <?pi?> </w:t><w:t> <![CDATA[ ]]> </w:t>"
               "<w:t>\r\n<![CDATA[a\r\n\rb]]>\r<![CDATA[]]> </w:t><w:t xml:space=\"preserve\"> <!--c--> </w:t>"
               "<w:t>&#32;<!--c-->&#x9;</w:t></w:r></w:p>" + rootEnd,
        root + "<w:p><w:r><w:t><![CDATA[" + repeat("a\r\nb\r", 3000) + "]]></w:t></w:r></w:p>" + rootEnd,
        // Nested text runs (the joined form writes each) and alternatives.
        root + "<w:p><w:r><w:t>a<w:t>b<w:t> c </w:t></w:t>d</w:t></w:r></w:p>" + rootEnd,
        root + "<w:p xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><w:r>"
               "<mc:AlternateContent><mc:Choice><w:t>one</w:t></mc:Choice><mc:Fallback><w:t>two</w:t>"
               "</mc:Fallback></mc:AlternateContent></w:r></w:p>" + rootEnd,
        // Properties, references and stories, with values empty, missing and in other namespaces.
        root + "<w:body><w:p><w:pPr><w:pStyle w:val=\"\"/><w:numPr><w:ilvl/><w:numId w:val=\"3\"/></w:numPr>"
               "<w:rPr><w:del/></w:rPr></w:pPr><w:r><w:rPr><w:b/><w:i val=\"x\"/><w:u w:val=\"double\"/></w:rPr>"
               "<w:footnoteReference w:id=\"2\"/><w:tab/><w:br/><w:t>x</w:t></w:r></w:p>"
               "<w:tbl><w:tr><w:trPr><w:del/></w:trPr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr>"
               "<w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
               "<w:sectPr xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
               "<w:headerReference w:type=\"default\" r:id=\"rId7\"/><w:footerReference w:id=\"x\"/></w:sectPr>"
               "</w:body>" + rootEnd,
        "<w:comments xmlns:w=\"" + W + "\"><w:comment w:id=\"1\" w:author=\"Ann\"><w:p><w:r><w:t>note</w:t>"
        "</w:r></w:p></w:comment></w:comments>",
        // Refused alike.
        "<!DOCTYPE w:document>" + root + rootEnd,
        root + "<w:p></w:r>" + rootEnd,
        "",
        " ",
    };
    for (const std::string& shape : shapes) {
        expectSameReading(shape, shape.substr(0, 160) + " (pulled)", true);
        expectSameReading(shape, shape.substr(0, 160) + " (pushed)", false);
    }
}

struct Departure {
    const char* name;
    std::string part;
    bool wellFormed;     // what XML 1.0 says, and the engine now
    const char* now;     // a line of the engine's trace (JSON's reading), when it is read
    const char* before;  // the same line as libxml2 gave it
    const char* why;
};

std::ostream& operator<<(std::ostream& os, const Departure& d) { return os << d.name; }

class CollectorDeparture : public ::testing::TestWithParam<Departure> {};

// Where libxml2 read a part against XML 1.0, the engine now reads it as XML 1.0 says.
TEST_P(CollectorDeparture, xml10IsKeptWhereLibxml2DepartsFromIt)
{
    const Departure& d = GetParam();
    const Reading& json = readings[4];
    const Outcome now = ours(d.part, json);
    const Outcome before = theirs(d.part, json, true, false);
    ASSERT_EQ(now.accepted, d.wellFormed) << d.why << "\n" << now.error;
    ASSERT_FALSE(before.accepted == now.accepted && before.trace == now.trace)
        << "libxml2 no longer departs here: " << d.why;
    if (d.now != nullptr) {
        EXPECT_NE(now.trace.find(d.now), std::string::npos) << now.trace;
        EXPECT_NE(before.trace.find(d.before), std::string::npos) << before.trace;
    } else {
        EXPECT_NE(before.accepted, now.accepted) << d.why;
    }
}

const std::string ampersand = "libxml2's SAX2 callbacks, without entity substitution, hand an '&' of an attribute "
                              "value over as \"&#38;\"; XML 1.0 makes the value hold the '&' itself";

INSTANTIATE_TEST_SUITE_P(
    Rows, CollectorDeparture,
    ::testing::Values(
        Departure{"ampersandInAParagraphStyle",
                  root + "<w:p><w:pPr><w:pStyle w:val=\"Q&amp;A\"/></w:pPr></w:p>" + rootEnd, true,
                  "paragraphStyle [Q&A]", "paragraphStyle [Q&#38;A]", ampersand.c_str()},
        Departure{"characterReferenceToAnAmpersandInARunProperty",
                  root + "<w:p><w:r><w:rPr><w:rStyle w:val=\"a&#38;b\"/></w:rPr></w:r></w:p>" + rootEnd, true,
                  "runProperty rStyle [a&b]", "runProperty rStyle [a&#38;b]", ampersand.c_str()},
        Departure{"ampersandInACommentsAuthor",
                  "<w:comments xmlns:w=\"" + W + "\"><w:comment w:id=\"1\" w:author=\"Smith &amp; Jones\">"
                  "</w:comment></w:comments>",
                  true, "story comment [1] [Smith & Jones]", "story comment [1] [Smith &#38; Jones]",
                  ampersand.c_str()},
        Departure{"versionWithoutADigitAfterItsDot",
                  "<?xml version=\"1.\"?>" + root + rootEnd, false, nullptr, nullptr,
                  "libxml2 takes '1.' for a version, where VersionNum needs a digit after the dot"},
        Departure{"nulAfterTheRootElement", root + rootEnd + std::string(2, '\0'), false, nullptr, nullptr,
                  "libxml2 pulling its input takes a NUL after the root element for the end of the "
                  "document, where XML 1.0 allows no NUL (U+0000 is outside Char) anywhere"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the '&' row means to a reader: a paragraph style whose id holds '&' is found in the style
// sheet (read by the tokenizer, which gave "Q&A" before too), so JSON names the style and its level.
TEST(CollectorDifferential, aStyleWhoseIdHoldsAnAmpersandIsFound)
{
    const std::string styles =
        "<w:styles xmlns:w=\"" + W + "\"><w:style w:type=\"paragraph\" w:styleId=\"Q&amp;A\">"
        "<w:name w:val=\"heading 2\"/><w:pPr><w:outlineLvl w:val=\"1\"/></w:pPr></w:style></w:styles>";
    const std::string package = fixtures::docxPackage(
        fixtures::documentXml("<w:p><w:pPr><w:pStyle w:val=\"Q&amp;A\"/></w:pPr><w:r><w:t>Asked</w:t></w:r></w:p>"),
        {{"word/styles.xml", styles}});
    TextOptions options;
    options.json = true;
    const Utf8Result r = extractUtf8Text(reinterpret_cast<const std::uint8_t*>(package.data()), package.size(), options);
    ASSERT_EQ(r.status, Status::Text) << r.error;
    EXPECT_NE(r.text.find("\"style\":\"heading 2\",\"heading\":2"), std::string::npos) << r.text;
}

} // namespace
