// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-docx2txt writes as it reads: a document that fails after much of its text was made leaves
// every file it was to write as it was, and on standard output says that what went out is
// incomplete.

#include "docx/DocxText.h"
#include "ProcessRunner.h"
#include "ToolFolder.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orvel::docx::fixtures;

const std::string& tool = toolPath;

struct Mode {
    const char* name;
    std::vector<std::string> options;
    const char* extension; // of a batch's output
};

const std::vector<Mode> modes = {
    {"readable", {}, ".txt"},
    {"joined", {"--joined"}, ".txt"},
    {"json", {"--json"}, ".json"},
};

// A body of about size bytes of text, several hundred paragraphs of it.
std::string prose(std::size_t size)
{
    std::string body;
    for (std::size_t i = 0; body.size() < size; ++i)
        body += "<w:p><w:r><w:t>Paragraph " + std::to_string(i) + " \xC3\xA9t\xC3\xA9 before the end</w:t></w:r></w:p>";
    return body;
}

// An end tag that does not match, which only the parser finds, where it comes.
const std::string damage = "<w:p><w:r><w:t>bad</w:r></w:p>";

class ToolStream : public ToolFolder {
protected:
    void SetUp() override
    {
        ToolFolder::SetUp();
        // More than one of the engine's pieces before the damage (but less than standard output
        // holds back, even as JSON), and once more than standard output holds back.
        writeDocuments("", 200 * 1024);
        writeDocuments("large-", 2400 * 1024);
        writeFile(dir / "early.docx", docxPackage(documentXml(prose(1000) + damage)));
        writeFile(dir / "hello.docx", docxPackage(documentXml("<w:p><w:r><w:t>Hello</w:t></w:r></w:p>")));
    }
    // PREFIXwhole.docx of about size bytes of markup, and PREFIXlate.docx, the same damaged at its end.
    void writeDocuments(const std::string& prefix, std::size_t size)
    {
        const std::string body = prose(size);
        writeFile(dir / (prefix + "whole.docx"), docxPackage(documentXml(body)));
        packages[prefix + "late.docx"] = docxPackage(documentXml(body + damage));
        writeFile(dir / (prefix + "late.docx"), packages[prefix + "late.docx"]);
    }
    // The names in folder, but the ones given.
    std::vector<std::string> others(const fs::path& folder, const std::vector<std::string>& known) const
    {
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(folder))
            if (std::find(known.begin(), known.end(), e.path().filename().string()) == known.end())
                left.push_back(e.path().filename().string());
        return left;
    }
    // The failure line the engine's whole-text routine gives for a document in a mode.
    std::string expectedLine(const std::string& name, const Mode& mode)
    {
        const std::string& package = packages[name];
        orvel::docx::TextOptions options;
        options.form = mode.options.empty() || mode.options[0] != "--joined" ? orvel::docx::TextForm::Readable
                                                                             : orvel::docx::TextForm::Joined;
        options.json = !mode.options.empty() && mode.options[0] == "--json";
        const auto r = orvel::docx::extractUtf8Text(reinterpret_cast<const std::uint8_t*>(package.data()),
                                                    package.size(), options);
        EXPECT_EQ(r.status, orvel::docx::Status::Failure);
        return "orvel-docx2txt: " + path(name) + ": " + r.error;
    }
    std::vector<std::string> args(const Mode& mode, std::vector<std::string> rest) const
    {
        std::vector<std::string> all = mode.options;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    }

    std::map<std::string, std::string> packages;
};

TEST_F(ToolStream, aLateFailureLeavesOutAsItWasAndCreatesNothing)
{
    const std::vector<std::string> fixtures = {"whole.docx", "late.docx", "large-whole.docx", "large-late.docx",
                                               "early.docx", "hello.docx", "out.txt"};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        writeFile(dir / "out.txt", "old contents\n");
        ProcessResult r = runProcess(tool, args(mode, {path("late.docx"), path("out.txt")}));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, expectedLine("late.docx", mode) + "\n");
        EXPECT_EQ(readFile(dir / "out.txt"), "old contents\n");
        // No new file beside it, whole or in part, and no file where there was none.
        r = runProcess(tool, args(mode, {path("late.docx"), path("new.txt")}));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(others(dir, fixtures), std::vector<std::string>{});
    }
}

TEST_F(ToolStream, aLateFailureInABatchLeavesItsOutputAsItWasAndTheOthersAreWritten)
{
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const fs::path out = dir / (std::string("out-") + mode.name);
        fs::create_directory(out);
        const std::string lateOut = std::string("late") + mode.extension;
        const std::string wholeOut = std::string("whole") + mode.extension;
        const std::string helloOut = std::string("hello") + mode.extension;
        writeFile(out / lateOut, "old contents\n");
        const ProcessResult r = runProcess(
            tool, args(mode, {"-d", out.string(), path("whole.docx"), path("late.docx"), path("hello.docx")}));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, expectedLine("late.docx", mode) + "\n");
        EXPECT_EQ(readFile(out / lateOut), "old contents\n");
        const ProcessResult whole = runProcess(tool, args(mode, {path("whole.docx")}));
        EXPECT_EQ(readFile(out / wholeOut), whole.out);
        EXPECT_GT(whole.out.size(), std::size_t(64) << 10);
        EXPECT_EQ(readFile(out / helloOut), runProcess(tool, args(mode, {path("hello.docx")})).out);
        EXPECT_EQ(others(out, {lateOut, wholeOut, helloOut}), std::vector<std::string>{});
    }
}

TEST_F(ToolStream, standardOutputSaysWhenTheTextWrittenBeforeAFailureIsIncomplete)
{
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        // Text went out before the damage was reached: it is the start of the undamaged
        // document's, and the failure line says it is incomplete.
        const ProcessResult whole = runProcess(tool, args(mode, {path("large-whole.docx")}));
        ASSERT_EQ(whole.exitCode, 0);
        ProcessResult r = runProcess(tool, args(mode, {path("large-late.docx")}));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_GE(r.out.size(), std::size_t(1) << 20);
        EXPECT_LT(r.out.size(), whole.out.size());
        EXPECT_EQ(whole.out.compare(0, r.out.size(), r.out), 0) << "not the start of the text";
        EXPECT_EQ(r.err, expectedLine("large-late.docx", mode) +
                             "; the text already written to standard output is incomplete\n");
        // The smaller one fails with its text still held back: nothing went out.
        r = runProcess(tool, args(mode, {path("late.docx")}));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.empty()) << r.out.size() << " bytes written";
        EXPECT_EQ(r.err, expectedLine("late.docx", mode) + "\n");
        // A document that fails before a megabyte of text was made writes nothing, as always.
        r = runProcess(tool, args(mode, {path("early.docx")}));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.find("incomplete"), std::string::npos) << r.err;
    }
}

} // namespace
