// SPDX-License-Identifier: GPL-3.0-or-later
// The tokenizer and libxml2 side by side on real markup: every XML part of every document of the
// corpus, the fuzzers' seeds and the hostile shapes, decoded as the engine decodes them. Both must
// reach the same verdict, and on an accepted part hand over the same events; the tokenizer must
// reach it wherever the pieces are cut.

#include "import/docx/Relationships.h"
#include "import/docx/TextDecoder.h"
#include "import/docx/XmlTokenizer.h"
#include "import/docx/oracle/LibxmlOracle.h"
#include "import/docx/oracle/MarkupTrace.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orvel::docx::oracle::libxml2Verdict;
using orvel::docx::oracle::tokenizerVerdict;

std::string decoded(const std::string& bytes)
{
    orvel::docx::detail::TextDecoder decoder;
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

// Where CDATA holds a carriage return, libxml2 keeps it (see the conformance table): the verdicts
// are still compared, the events only where that cannot happen.
bool libxml2KeepsReturns(const std::string& utf8)
{
    return utf8.find("<![CDATA[") != std::string::npos && utf8.find('\r') != std::string::npos;
}

void expectSame(const std::string& utf8, const std::string& what)
{
    const auto ours = tokenizerVerdict(utf8);
    const auto theirs = libxml2Verdict(utf8);
    // The engine's limits are its own: libxml2 has none to compare with.
    if (!ours.wellFormed && ours.error.find("than the limit") != std::string::npos)
        return;
    ASSERT_EQ(ours.wellFormed, theirs.wellFormed)
        << what << "\n  tokenizer: " << ours.error << "\n  libxml2: " << theirs.error;
    if (ours.wellFormed && !libxml2KeepsReturns(utf8)) {
        ASSERT_EQ(ours.events, theirs.events) << what;
    }
    const auto split = tokenizerVerdict(utf8, 1 + utf8.size() % 4093);
    ASSERT_EQ(split.wellFormed, ours.wellFormed) << what;
    if (ours.wellFormed) {
        ASSERT_EQ(split.events, ours.events) << what;
    }
}

TEST(XmlDifferential, everyXmlPartOfTheCorpus)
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
            if (!name.ends_with(".xml") && !name.ends_with(".rels"))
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
            expectSame(decoded(bytes), entry.path().filename().string() + ": " + name);
            ++parts;
        }
        zip_close(archive);
    }
    EXPECT_GT(parts, 0u);
}

TEST(XmlDifferential, theFuzzersSeeds)
{
    const fs::path dir = fs::temp_directory_path() / ("orvel-seeds-" + std::to_string(::getpid()));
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
        expectSame(decoded(bytes.substr(1)), entry.path().filename().string());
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

const std::string root = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";

TEST(XmlDifferential, hostileShapesWithinTheLimits)
{
    const std::string shapes[] = {
        root + repeat("<w:p>", 9998) + "<w:t>deep</w:t>" + repeat("</w:p>", 9998) + "</w:document>",
        root + "<w:r" + [] {
            std::string a;
            for (int i = 0; i < 255; ++i)
                a += " w:a" + std::to_string(i) + "=\"v\"";
            return a;
        }() + "/></w:document>",
        root + repeat("<a:x xmlns:a=\"urn:a\">", 255) + repeat("</a:x>", 255) + "</w:document>",
        root + "<w:t>" + repeat("x]]", 20000) + "</w:t></w:document>",
        root + "<w:t>" + repeat("&amp;&#x1F600;\r\n", 20000) + "</w:t></w:document>",
        root + repeat("<!-- - -->", 20000) + "</w:document>",
        root + "<w:t a=\"" + repeat("&lt;\t", 30000) + "\"/></w:document>",
        root + "<w:t>" + repeat("\xE4\xB8\xAD", 50000) + "</w:t></w:document>",
    };
    for (const std::string& shape : shapes)
        expectSame(shape, shape.substr(0, 200));
}

TEST(XmlDifferential, hostileShapesBeyondTheLimitsAreRefusedByName)
{
    struct Shape {
        std::string xml;
        const char* why;
    };
    const Shape shapes[] = {
        {root + repeat("<w:p>", 10000) + repeat("</w:p>", 10000) + "</w:document>", "deeper than the limit"},
        {root + "<w:r" + [] {
             std::string a;
             for (int i = 0; i < 300; ++i)
                 a += " w:a" + std::to_string(i) + "=\"v\"";
             return a;
         }() + "/></w:document>",
         "more attributes than the limit of 256"},
        {root + repeat("<a:x xmlns:a=\"urn:a\">", 256) + repeat("</a:x>", 256) + "</w:document>",
         "namespace declarations in scope than the limit"},
    };
    for (const Shape& s : shapes) {
        const auto ours = tokenizerVerdict(s.xml);
        EXPECT_FALSE(ours.wellFormed);
        EXPECT_NE(ours.error.find(s.why), std::string::npos) << ours.error;
        // libxml2 has no such limits: the shapes themselves are well-formed.
        EXPECT_TRUE(libxml2Verdict(s.xml).wellFormed);
    }
}

// A handler may refuse the document: nothing follows, and the reason is the one it gave.
TEST(XmlDifferential, aHandlerStopsTheTokenizer)
{
    struct Stopper : orvel::docx::oracle::MarkupTrace {
        orvel::docx::detail::XmlTokenizer* tokenizer = nullptr;
        int starts = 0;
        void start(std::string_view uri, std::string_view name, const orvel::docx::detail::MarkupAttribute* a,
                   std::size_t n) override
        {
            MarkupTrace::start(uri, name, a, n);
            if (++starts == 2)
                tokenizer->stop("enough");
        }
    } handler;
    orvel::docx::detail::XmlTokenizer tokenizer(handler);
    handler.tokenizer = &tokenizer;
    const std::string xml = "<a><b/><c/></a>";
    EXPECT_FALSE(tokenizer.push(xml.data(), xml.size()));
    EXPECT_FALSE(tokenizer.finish());
    EXPECT_EQ(tokenizer.error(), "enough");
    EXPECT_EQ(handler.starts, 2);
}

} // namespace

namespace {

// The small parts are read by the tokenizer: a value holds what its references stand for, where
// libxml2's SAX2 callbacks handed "&#38;" over for every '&'.
TEST(XmlDifferential, aSmallPartsValuesHoldTheCharactersTheirReferencesStandFor)
{
    orvel::docx::detail::Relationships relationships;
    ASSERT_TRUE(relationships.read(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"t\" Target=\"a&amp;b&#x26;c.xml\"/></Relationships>",
        "word/document.xml"));
    EXPECT_EQ(relationships.target("rId1"), "word/a&b&c.xml");
    // And a part that is not well-formed is refused, as before.
    orvel::docx::detail::Relationships broken;
    EXPECT_FALSE(broken.read("<Relationships><Relationship Id='a' Id='b'/></Relationships>", "word/document.xml"));
}

} // namespace
