// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-docx2txt never destroys a document: refusals, links, long names, batches, standard input,
// and one line on standard error for every failure.

#include "docx/DocxText.h"
#include "ProcessRunner.h"
#include "ToolFolder.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace orvel::docx::fixtures;

// Runs the real tool as a child process on documents in a fresh folder and judges it from outside,
// by exit status, standard output, standard error and what the folder holds afterwards. The
// fixture writes one good document, one without a main part and one that is no archive, and the
// tests add links, devices and further files to them. Most failures go through the same check for
// a single line on standard error, and the untouched bytes of the good document serve to prove
// that the input survived.
const std::string& tool = toolPath;
const std::string helloText = "Hello\nWorld\n";

// True when the text starts with the tool's prefix and its first line feed is its last character.
// Empty text fails on the prefix, which matters because find() would then give npos and size() - 1
// wraps to that same value.
bool oneLine(const std::string& err)
{
    return err.rfind("orvel-docx2txt: ", 0) == 0 && err.find('\n') == err.size() - 1;
}

class ToolSafety : public ToolFolder {
protected:
    void SetUp() override
    {
        // The base creates the folder, so it has to run before anything is written into dir.
        ToolFolder::SetUp();
        hello = docxPackage(documentXml("<w:p><w:r><w:t>Hello</w:t></w:r></w:p><w:p><w:r><w:t>World</w:t></w:r></w:p>"));
        writeFile(dir / "hello.docx", hello);
        // The entry is spelled with a capital W, and the batch test expects this document to count
        // as one without word/document.xml.
        writeFile(dir / "missing.docx", libzipArchive({{"Word/document.xml", documentXml("")}}));
        writeFile(dir / "broken.docx", "this is not a zip archive");
    }
    // Counts the direct entries of the folder, not those in subfolders. A temporary file left
    // beside OUT shows up as one more.
    std::size_t entries() const
    {
        return std::size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    // The exact bytes of hello.docx, kept to compare with the file after runs that could have
    // overwritten it.
    std::string hello;
};

TEST_F(ToolSafety, joinedIsExactlyTheRoutinesText)
{
    const ProcessResult r = runProcess(tool, {"--joined", path("hello.docx")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const orvel::docx::Utf8Result routine = orvel::docx::extractUtf8Text(
        reinterpret_cast<const std::uint8_t*>(hello.data()), hello.size(), orvel::docx::TextForm::Joined);
    EXPECT_EQ(r.out, routine.text);
    // The literal is needed too: comparing only with the routine would pass if both were wrong in
    // the same way.
    EXPECT_EQ(r.out, "HelloWorld");
}

TEST_F(ToolSafety, refusesToDestroyWhatOutNames)
{
    writeFile(dir / "other.docx", hello);
    // The length is given because the bytes contain NULs, at which a plain literal would end. The
    // literal is split after \x7F since the E of ELF is a hex digit and would join the escape.
    writeFile(dir / "binary.dat", std::string("\x7F" "ELF\0\0\x01", 7));
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "hello.docx", dir / "link-to-input.txt");
    fs::create_hard_link(dir / "hello.docx", dir / "hard-link-to-input.txt");
    struct Case {
        const char* name;
        std::string out;
        // Whether --force gets past the refusal. It does for a foreign file or a device, but not
        // for a folder or for the input under another name.
        bool forceOverrides;
    };
    const std::vector<Case> cases = {
        {"theInputItself", path("hello.docx"), false},
        {"aSymbolicLinkToTheInput", path("link-to-input.txt"), false},
        {"aHardLinkToTheInput", path("hard-link-to-input.txt"), false},
        {"aFolder", path("folder"), false},
        {"anotherWordDocument", path("other.docx"), true},
        {"aBinaryFile", path("binary.dat"), true},
        {"aDevice", "/dev/null", true},
    };
    // Taken after all the fixtures exist, so any later difference comes from the tool.
    const std::size_t before = entries();
    for (const Case& c : cases) {
        // is_regular_file follows links, so for both link rows this is the input document's
        // content. The folder and the device have no content to compare.
        const std::string old = fs::is_regular_file(c.out) ? readFile(c.out) : "";
        ProcessResult r = runProcess(tool, {path("hello.docx"), c.out});
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_TRUE(oneLine(r.err)) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find("refusing"), std::string::npos) << c.name << ": " << r.err;
        if (fs::is_regular_file(c.out)) {
            EXPECT_EQ(readFile(c.out), old) << c.name;
        }
        EXPECT_EQ(entries(), before) << c.name;

        r = runProcess(tool, {"--force", path("hello.docx"), c.out});
        EXPECT_EQ(r.exitCode, c.forceOverrides ? 0 : 1) << c.name << ": " << r.err;
        if (c.forceOverrides && fs::is_regular_file(c.out)) {
            EXPECT_EQ(readFile(c.out), helloText) << c.name;
        }
    }
    EXPECT_EQ(readFile(dir / "hello.docx"), hello);
    EXPECT_EQ(entries(), before);
}

TEST_F(ToolSafety, replacesTheFileALinkPointsAtAndKeepsTheLink)
{
    fs::create_directory(dir / "real");
    writeFile(dir / "real" / "out.txt", "old text");
    // A relative target is resolved from the link's own folder, while the next link has an
    // absolute target that does not exist yet. The tool has to follow both.
    fs::create_symlink("real/out.txt", dir / "link.txt");
    fs::create_symlink(dir / "real" / "new.txt", dir / "dangling.txt");
    ProcessResult r = runProcess(tool, {path("hello.docx"), path("link.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(readFile(dir / "real" / "out.txt"), helloText);
    r = runProcess(tool, {path("hello.docx"), path("dangling.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
    EXPECT_EQ(readFile(dir / "real" / "new.txt"), helloText);
    // The temporary files went where their targets are, and were renamed into place.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 2);
}

TEST_F(ToolSafety, failedWriteLeavesTheOldContentsWhole)
{
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    // A full disk, through a link: the link is followed and the device written to only when forced.
    fs::create_symlink("/dev/full", dir / "full.txt");
    // Without --force the device would be refused before any write, as in the aDevice row, and the
    // full disk would not be reached.
    const ProcessResult r = runProcess(tool, {"--force", path("hello.docx"), path("full.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(oneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find("No space left"), std::string::npos) << r.err;
}

TEST_F(ToolSafety, outNamesUpToTheLongestAFolderHolds)
{
    // 255 bytes is the usual longest file name. A temporary name built by adding to OUT's own
    // would overflow here: 249 plus a suffix of seven is already 256.
    for (std::size_t length = 249; length <= 255; ++length) {
        const std::string name(length, 'n');
        const ProcessResult r = runProcess(tool, {path("hello.docx"), path(name)});
        EXPECT_EQ(r.exitCode, 0) << length << ": " << r.err;
        EXPECT_EQ(readFile(dir / name), helloText) << length;
    }
}

// In the shell run the arguments after the script become $0, $1 and $2: the tool, the document and
// OUT. Passing them this way, quoted, keeps the paths out of the script text.
TEST_F(ToolSafety, readsTheDocumentFromStandardInput)
{
    ProcessResult r = runProcess(tool, {"-"}, 60, path("hello.docx"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, helloText);
    // Through a pipe too, and to a file.
    r = runProcess("/bin/sh", {"-c", "cat \"$1\" | \"$0\" - \"$2\"", tool, path("hello.docx"), path("piped.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(dir / "piped.txt"), helloText);
    // Standard input that is the very file OUT names is refused like any other same file.
    r = runProcess(tool, {"-", path("hello.docx")}, 60, path("hello.docx"));
    // The input is named only as '-', so comparing names could not show that it is the same file
    // as OUT.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(readFile(dir / "hello.docx"), hello);
}

TEST_F(ToolSafety, commandLinesItCannotFollowExitTwo)
{
    // In order: no operand, three operands without -d, an unknown option, -d without its folder,
    // and -d with a folder but no document. path("") is the test folder itself, so the last row
    // fails only for want of a FILE.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {path("hello.docx"), path("a.txt"), path("b.txt")},
        {"--frobnicate", path("hello.docx")},
        {"-d"},
        {"-d", path("")},
    };
    for (const auto& args : cases) {
        const ProcessResult r = runProcess(tool, args);
        EXPECT_EQ(r.exitCode, 2) << args.size();
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const ProcessResult r = runProcess(tool, {path("hello.docx"), path("a.txt"), path("b.txt")});
    // Several operands suggest a batch was meant, so the message has to show that form.
    EXPECT_NE(r.err.find("-d DIR FILE..."), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "a.txt"));
    EXPECT_FALSE(fs::exists(dir / "b.txt"));
}

TEST_F(ToolSafety, batchConvertsEveryDocumentAndReportsEachFailure)
{
    fs::create_directory(dir / "out");
    fs::create_directory(dir / "sub");
    writeFile(dir / "sub" / "hello.docx", hello);
    // The upper-case extension has to be stripped as well: doc7.DOCX becomes doc7.txt, not
    // doc7.DOCX.txt.
    for (int i = 0; i < 20; ++i)
        writeFile(dir / ("doc" + std::to_string(i) + ".DOCX"),
                  docxPackage(documentXml("<w:p><w:r><w:t>" + std::to_string(i) + "</w:t></w:r></w:p>")));
    // This is the output name that binary.docx maps to, already taken by a file that is not text,
    // so that document has to fail and these three bytes stay.
    writeFile(dir / "out" / "binary.txt", std::string("\0\1\2", 3));
    writeFile(dir / "binary.docx", hello);

    // Both hello.docx files map to out/hello.txt. The one listed later is the one reported, and
    // the broken document stands before good ones to show that the batch goes on.
    std::vector<std::string> args = {"-d", path("out"), path("hello.docx"), path("broken.docx"),
                                      path("sub/hello.docx"), path("missing.docx"), path("binary.docx")};
    for (int i = 0; i < 20; ++i)
        args.push_back(path("doc" + std::to_string(i) + ".DOCX"));
    ProcessResult r = runProcess(tool, args);
    // The batch mixes statuses 0, 3 and 1, and 1 ranks as the worst although 3 is the larger
    // number.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out, "");
    // One line each: the broken document, the second hello, the binary output.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 3) << r.err;
    EXPECT_NE(r.err.find(path("broken.docx")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(path("sub/hello.docx")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("binary.txt"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(dir / "out" / "hello.txt"), helloText);
    // A missing main part is no error line in a batch: its fixed text is written as the output,
    // which is why only three lines are counted above.
    EXPECT_EQ(readFile(dir / "out" / "missing.txt"), std::string(orvel::docx::missingPartTextUtf8));
    EXPECT_EQ(readFile(dir / "out" / "binary.txt"), std::string("\0\1\2", 3));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(readFile(dir / "out" / ("doc" + std::to_string(i) + ".txt")), std::to_string(i) + "\n");
    EXPECT_FALSE(fs::exists(dir / "out" / "broken.txt"));
    // New files get the usual mode under the umask, however many threads wrote them at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (int i = 0; i < 20; ++i) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / "out" / ("doc" + std::to_string(i) + ".txt")).c_str(), &st), 0);
        // With a umask of 022 this expects 0644. A file made by mkstemp starts as 0600 and would
        // keep that mode if nothing widened it. The tool inherits this process's umask, so both
        // sides use the same mask.
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << "doc" << i;
    }

    // The worst status: a missing part over text; the long option and its = form.
    r = runProcess(tool, {"--output-dir", path("out"), path("hello.docx"), path("missing.docx")});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    r = runProcess(tool, {"--joined", "--output-dir=" + path("out"), path("hello.docx")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // hello.txt still held the readable text of the first batch. It is a text file, so it is
    // replaced without --force.
    EXPECT_EQ(readFile(dir / "out" / "hello.txt"), "HelloWorld");
    EXPECT_EQ(r.err, "");

    // The output folder is not created on demand. Its absence is an error of the run, status 1,
    // and not of the command line, status 2.
    r = runProcess(tool, {"-d", path("no-such-folder"), path("hello.docx")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(oneLine(r.err)) << r.err;
}

TEST_F(ToolSafety, everyFailureIsOneLineWithTheNameEscaped)
{
    // Follows each byte with a zero, which turns ASCII into little-endian UTF-16 without a byte
    // order mark.
    const std::string utf16WithoutMark = [] {
        std::string out;
        for (const char c : documentXml("<w:t>x</w:t>")) {
            out.push_back(c);
            out.push_back('\0');
        }
        return out;
    }();
    writeFile(dir / "utf16.docx", docxPackage(utf16WithoutMark));
    writeFile(dir / "bad\nname\x1b.docx", "not a zip");
    // Opens 20000 nested paragraphs and closes none, so the part is both very deep and cut short.
    std::string deep = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
    for (int i = 0; i < 20000; ++i)
        deep += "<w:p>";
    writeFile(dir / "deeper.docx", docxPackage(deep));
    writeFile(dir / "unclosed.docx", docxPackage(documentXml("<w:p>")));
    for (const char* name : {"utf16.docx", "bad\nname\x1b.docx", "deeper.docx", "unclosed.docx", "broken.docx"}) {
        const ProcessResult r = runProcess(tool, {path(name)});
        EXPECT_EQ(r.exitCode, 1) << name;
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const ProcessResult r = runProcess(tool, {path("bad\nname\x1b.docx")});
    // The line feed has to appear as the four characters \x0a, since a raw one would split the
    // message into two lines. The escape byte is likewise spelled out instead of reaching the
    // terminal.
    EXPECT_NE(r.err.find("bad\\x0aname\\x1b.docx"), std::string::npos) << r.err;
}

} // namespace
