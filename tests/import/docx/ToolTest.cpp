// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-docx2txt as a person runs it: what it writes where, and with which exit status.

#include "ProcessRunner.h"
#include "ToolFolder.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace orvel::docx::fixtures;

// Runs the orvel-docx2txt program as a separate process and checks what a caller can see of it:
// exit status, standard output, standard error and the files left in the folder. The fixture
// writes one good, one incomplete and one unreadable input before each test, and the tests pass
// their paths to runProcess with different options. The statuses expected are 0 when text was
// written, 1 when a document or its output failed, 2 for options that cannot be followed and 3 for
// a package without its main part.
const std::string& tool = toolPath;
// Compared byte for byte, with no line feed at its end, so a change of wording or ending in the
// tool has to be made here too.
const std::string missingText = "Impossible de lire le document (document.xml introuvable).";

// Two tests count the entries of the folder and expect four, the three files written here and one
// of their own. Another file added to SetUp changes both counts.
class Tool : public ToolFolder {
protected:
    void SetUp() override
    {
        ToolFolder::SetUp();
        // The word is split across two runs, so "Hello" in the output shows that runs are joined
        // with nothing between them. The emoji takes four bytes in UTF-8.
        writeFile(dir / "hello.docx",
                  docxPackage(documentXml("<w:p><w:r><w:t>Hel</w:t></w:r><w:r><w:t>lo \xF0\x9F\x98\x80</w:t></w:r></w:p>")));
        // A sound archive whose only entry differs from word/document.xml by its capital W, which
        // has to count as having no main part.
        writeFile(dir / "missing.docx", libzipArchive({{"Word/document.xml", documentXml("")}}));
        writeFile(dir / "broken.docx", "this is not a zip archive");
    }
};

TEST_F(Tool, writesTheTextAsUtf8ToStandardOutput)
{
    // An OUT of "-" must behave just like no OUT at all.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{path("hello.docx")}, {path("hello.docx"), "-"}}) {
        const ProcessResult r = runProcess(tool, args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "Hello \xF0\x9F\x98\x80\n");
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(Tool, writesTheTextToOutReplacingWhatWasThere)
{
    // At 42 bytes against the 11 of the new text, any tail left from the old file would show in
    // the comparison below.
    writeFile(dir / "out.txt", "old contents that are longer than the text");
    const ProcessResult r = runProcess(tool, {path("hello.docx"), path("out.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readFile(dir / "out.txt"), "Hello \xF0\x9F\x98\x80\n");
    // Nothing but the output is left in the folder: the temporary file was renamed into place.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
}

TEST_F(Tool, missingMainPartExitsThreeWithTheMissingPartText)
{
    ProcessResult r = runProcess(tool, {path("missing.docx")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, missingText);
    EXPECT_EQ(r.err, "");

    // With OUT the message goes into the file as if it were the text, so only status 3 tells the
    // two apart.
    r = runProcess(tool, {path("missing.docx"), path("out.txt")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(readFile(dir / "out.txt"), missingText);
}

TEST_F(Tool, failureWritesOneLineToStandardErrorAndNothingElse)
{
    writeFile(dir / "keep.txt", "precious");
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    // Failures on the input side come first, and the last case has a good input but an output that
    // cannot be created. All run in the same folder, so the checks after the loop cover them
    // together.
    const std::vector<Case> cases = {
        {"notAZip", {path("broken.docx")}},
        {"notAZipWithOut", {path("broken.docx"), path("keep.txt")}},
        {"notAZipWithNewOut", {path("broken.docx"), path("new.txt")}},
        {"noSuchFile", {path("absent.docx"), path("keep.txt")}},
        {"directory", {dir.string(), path("keep.txt")}},
        {"emptyDeviceReadAsAStream", {"/dev/null", path("keep.txt")}},
        {"outInMissingFolder", {path("hello.docx"), path("no/such/folder/out.txt")}},
    };
    for (const Case& c : cases) {
        const ProcessResult r = runProcess(tool, c.args);
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(r.err.rfind("orvel-docx2txt: ", 0), 0u) << c.name << ": " << r.err;
        // The first line feed is also the last character, which means exactly one line. Empty
        // output would make both sides npos, but the prefix check above already rejects it.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.name << ": " << r.err;
    }
    // Bad input loses nothing: the existing output is untouched and no new file appeared.
    EXPECT_EQ(readFile(dir / "keep.txt"), "precious");
    EXPECT_FALSE(fs::exists(dir / "new.txt"));
    // Three fixtures and keep.txt: no temporary file stays behind after a failure either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
}

TEST_F(Tool, fileBeyondOneArrayFailsWithOverflowWithoutBeingRead)
{
    // Sparse: two gigabytes that take no room and would take seconds to read.
    const fs::path huge = dir / "huge.docx";
    // resize_file needs a file that exists.
    writeFile(huge, "");
    // 2^31 bytes, one more than a signed 32-bit length can hold (2147483647).
    fs::resize_file(huge, 2147483648ULL);
    const ProcessResult r = runProcess(tool, {huge.string()}, 30);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("overflow"), std::string::npos) << r.err;
}

TEST_F(Tool, failureNamesTheFileAndTheReason)
{
    const ProcessResult r = runProcess(tool, {path("broken.docx")});
    EXPECT_NE(r.err.find(path("broken.docx")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ZIP"), std::string::npos) << r.err;
}

TEST_F(Tool, helpAndVersion)
{
    ProcessResult r = runProcess(tool, {"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("Usage: orvel-docx2txt [OPTION...] FILE [OUT]", 0), 0u) << r.out;
    for (const char* item : {"-d, --output-dir DIR", "--joined", "--force", "FILE '-'", "Exit status",
                             "--headers", "--notes", "--comments", "--changes=VIEW", "--json"})
        EXPECT_NE(r.out.find(item), std::string::npos) << item;

    r = runProcess(tool, {"--version"});
    EXPECT_EQ(r.exitCode, 0);
    // The version is written out here and must be raised together with the tool's.
    EXPECT_EQ(r.out.rfind("orvel-docx2txt 2.5.0\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("License GPL-3.0-or-later"), std::string::npos) << r.out;
}

TEST_F(Tool, longTextWithPairsAtEveryOffsetComesOutWhole)
{
    // Longer than the pieces the output is written in, with four-byte characters at every
    // possible position relative to a piece edge.
    std::string text;
    // Three steps add 4 + 3 + 4 = 11 bytes, 110000 in all. Unless the piece size is a multiple of
    // 11, each edge falls elsewhere in the pattern than the one before. The last literal is split
    // because "b" is a hex digit and would otherwise be read as part of the \x96 escape.
    for (int i = 0; i < 30000; ++i)
        text += i % 3 == 0 ? "\xF0\x9F\x98\x80" : i % 3 == 1 ? "a\xC3\xA9" : "\xE4\xB8\x96" "b";
    writeFile(dir / "long.docx", docxPackage(documentXml("<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>")));
    const ProcessResult r = runProcess(tool, {path("long.docx")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // A plain comparison, so that a failure reports a size and does not print two texts of 110 kB.
    EXPECT_TRUE(r.out == text + "\n") << "output of " << r.out.size() << " bytes differs";
}

TEST_F(Tool, doubleDashAllowsAFileNamedLikeAnOption)
{
    fs::copy_file(dir / "hello.docx", dir / "--help");
    const ProcessResult r = runProcess(tool, {"--", path("--help")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Hello \xF0\x9F\x98\x80\n");
}

TEST_F(Tool, jsonGoesToStandardOutputAndWithABatchToDotJson)
{
    const ProcessResult single = runProcess(tool, {"--json", path("hello.docx")});
    ASSERT_EQ(single.exitCode, 0) << single.err;
    const nlohmann::json doc = nlohmann::json::parse(single.out);
    // Both runs make one paragraph text, without the line feed that ends it in plain output.
    EXPECT_EQ(doc["paragraphs"][0]["text"], "Hello \xF0\x9F\x98\x80");
    fs::create_directory(dir / "out");
    const ProcessResult batch = runProcess(tool, {"--json", "-d", path("out"), path("hello.docx")});
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    // A batch must write the same bytes as a single run, under the input's name with .docx
    // replaced by .json.
    EXPECT_EQ(readFile(dir / "out" / "hello.json"), single.out);
    EXPECT_FALSE(fs::exists(dir / "out" / "hello.txt"));
}

TEST_F(Tool, aSkippedPartIsAWarningAndTheTextIsStillWritten)
{
    // The relationships name a header that the package does not hold.
    const std::string body =
        "<w:p><w:r><w:t>body</w:t></w:r></w:p><w:sectPr><w:headerReference w:type=\"default\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:id=\"rId1\"/></w:sectPr>";
    // The target is relative to the folder of word/document.xml, so header1.xml becomes the
    // word/header1.xml named in the warning.
    writeFile(dir / "header.docx",
              docxPackage(documentXml(body),
                          {{"word/_rels/document.xml.rels",
                            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
                            "Target=\"header1.xml\"/></Relationships>"}}));
    const ProcessResult r = runProcess(tool, {"--headers", path("header.docx")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "body\n");
    // One line feed: the missing part is reported once.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("warning: word/header1.xml is missing"), std::string::npos) << r.err;
    // Without the option the part is not looked for, so nothing is said.
    const ProcessResult plain = runProcess(tool, {path("header.docx")});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.err, "");
}

TEST_F(Tool, optionsItCannotFollowAreUsageErrors)
{
    // In order: a view that does not exist, --changes without its value, and --joined with two
    // options it cannot be combined with. The document itself is good, so only the options can
    // cause the error.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--changes=all", path("hello.docx")}, {"--changes", path("hello.docx")},
          {"--joined", "--json", path("hello.docx")}, {"--joined", "--notes", path("hello.docx")}}) {
        const ProcessResult r = runProcess(tool, args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("try --help"), std::string::npos) << r.err;
    }
}

} // namespace
