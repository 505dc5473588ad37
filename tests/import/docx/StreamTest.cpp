// SPDX-License-Identifier: GPL-3.0-or-later
// The streamed text: handed on in pieces as paragraphs complete, from memory or from a file read in
// place, it is exactly the whole text in every form, and the engine never holds more than a piece.

#include "docx/DocxText.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace orvel::docx;
using namespace orvel::docx::fixtures;

// Under a sanitizer the engine runs many times slower: the corpus is read in the two modes that
// go through every builder, and only as the tool reads it, from a file.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

// Whether text is well-formed UTF-8 on its own: no sequence cut at either end.
bool wholeUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (length == 0 || text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// Keeps every piece it is handed, refusing from the refuseAt-th on (0: never).
class Pieces final : public TextWriter {
public:
    explicit Pieces(std::size_t refuseAt = 0) : refuseAt_(refuseAt) {}
    bool write(std::string_view utf8) override
    {
        pieces.emplace_back(utf8);
        return refuseAt_ == 0 || pieces.size() < refuseAt_;
    }
    std::string joined() const
    {
        std::string all;
        for (const std::string& p : pieces)
            all += p;
        return all;
    }
    std::vector<std::string> pieces;

private:
    std::size_t refuseAt_;
};

// A temporary file holding bytes, open for reading.
class OpenFile {
public:
    explicit OpenFile(const std::string& content)
    {
        std::string pattern = (fs::temp_directory_path() / "orvel-stream-test-XXXXXX").string();
        fd_ = ::mkstemp(pattern.data());
        path_ = pattern;
        if (fd_ >= 0 && ::write(fd_, content.data(), content.size()) != ssize_t(content.size())) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        ::unlink(path_.c_str());
    }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    std::string path_;
};

struct Mode {
    const char* name;
    TextOptions options;
};

std::vector<Mode> modes()
{
    TextOptions joined;
    joined.form = TextForm::Joined;
    TextOptions json;
    json.json = true;
    TextOptions parts;
    parts.headers = parts.notes = parts.comments = true;
    TextOptions rejected;
    rejected.changes = ChangeView::Rejected;
    TextOptions everything = parts;
    everything.json = true;
    everything.changes = ChangeView::Rejected;
    return {{"joined", joined}, {"readable", {}}, {"json", json}, {"otherParts", parts},
            {"rejected", rejected}, {"jsonWithEverything", everything}};
}

// The page's UTF-16 text as UTF-8, for documents whose text the test knows is in the BMP or not.
std::string utf8(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Streams one document in one mode from a file and (everyPath) from memory, and checks each
// against the whole text: same outcome, same text, pieces that each stand alone as UTF-8; with
// everyPath, the page's own UTF-16 routine too.
void expectStreamedIsWhole(const std::string& package, const Mode& mode, const std::string& label,
                           bool everyPath = true)
{
    SCOPED_TRACE(label + " " + mode.name);
    const Utf8Result whole = extractUtf8Text(bytes(package), package.size(), mode.options);
    auto expectSame = [&](const WriteResult& r, const Pieces& p) {
        EXPECT_EQ(r.status, whole.status);
        EXPECT_EQ(r.error, whole.error);
        EXPECT_EQ(r.warnings, whole.warnings);
        EXPECT_FALSE(r.stopped);
        for (const std::string& piece : p.pieces)
            EXPECT_TRUE(wholeUtf8(piece)) << "a piece of " << piece.size() << " bytes cuts a character";
        if (whole.status != Status::Failure) {
            EXPECT_EQ(p.joined(), whole.text);
        }
    };
    OpenFile file(package);
    ASSERT_GE(file.fd(), 0);
    Pieces fromFile;
    expectSame(writeUtf8Text(file.fd(), mode.options, fromFile), fromFile);
    if (!everyPath)
        return;
    Pieces fromMemory;
    expectSame(writeUtf8Text(bytes(package), package.size(), mode.options, fromMemory), fromMemory);
    // The page's routine holds its text whole on a path of its own (UTF-16): the same text.
    if (whole.status == Status::Text && !mode.options.json && !mode.options.headers &&
        mode.options.changes == ChangeView::Accepted) {
        const Result page = extractText(bytes(package), package.size(), mode.options.form);
        EXPECT_EQ(utf8(page.text), fromFile.joined());
    }
}

TEST(Stream, everyCorpusDocumentStreamsAsItsWholeTextInEveryMode)
{
    const fs::path corpus = ORVEL_DOCX_CORPUS;
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(corpus))
        if (entry.path().extension() == ".docx")
            files.push_back(entry.path());
    // The largest first, so that no thread is left with one at the end.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return fs::file_size(a) > fs::file_size(b); });
    ASSERT_FALSE(files.empty());
    // Each document in each mode on one of several threads: the engine's calls share nothing.
    std::vector<Mode> all = modes();
    if (sanitized)
        std::erase_if(all, [](const Mode& m) {
            return std::string_view(m.name) != "otherParts" && std::string_view(m.name) != "jsonWithEverything";
        });
    std::vector<std::string> contents(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::ifstream in(files[i], std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        contents[i] = s.str();
    }
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t job = next++; job < files.size() * all.size(); job = next++) {
            const std::size_t i = job / all.size();
            expectStreamedIsWhole(contents[i], all[job % all.size()], files[i].filename().string(), !sanitized);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::clamp(std::thread::hardware_concurrency(), 2u, 8u); ++t)
        threads.emplace_back(worker);
    for (std::thread& t : threads)
        t.join();
}

// A document far larger than a piece, with everything that crosses a piece's end: characters of
// two to four bytes, list labels, tables, a paragraph larger than a piece, marks of notes and
// comments, sections that name headers near the end.
struct LargeDocument {
    std::string package;
    std::string readable; // its readable text with the other parts
    std::string joined;
    std::size_t paragraphs = 0; // of the body, at its top level
};

LargeDocument largeDocument()
{
    const std::string ns = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                           "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    auto part = [&](const char* root, const std::string& inner) {
        return std::string("<?xml version=\"1.0\"?><w:") + root + " " + ns + ">" + inner + "</w:" + root + ">";
    };
    auto para = [](const std::string& text) { return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>"; };
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string relationships =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" + rel + "header\" Target=\"header1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"" + rel + "footer\" Target=\"footer1.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"" + rel + "footnotes\" Target=\"footnotes.xml\"/>"
        "<Relationship Id=\"rId4\" Type=\"" + rel + "comments\" Target=\"comments.xml\"/>"
        "<Relationship Id=\"rId5\" Type=\"" + rel + "numbering\" Target=\"numbering.xml\"/></Relationships>";
    const std::string numbering = part(
        "numbering", "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
                     "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
                     "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>");

    LargeDocument d;
    std::string body;
    std::string text;
    const char* words[] = {"Prose", "\xC3\xA9t\xC3\xA9", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x98\x80", "na\xC3\xAFve"};
    std::size_t listNumber = 0;
    for (std::size_t i = 0; body.size() < 1200 * 1024; ++i) {
        // Lengths that vary, so that piece ends fall everywhere inside characters.
        std::string line;
        for (std::size_t w = 0; w < 3 + i % 17; ++w)
            line += std::string(w == 0 ? "" : " ") + words[(i + w) % 5];
        if (i % 97 == 5) {
            body += "<w:tbl><w:tr><w:tc>" + para(line) + "</w:tc><w:tc>" + para("cell") + "</w:tc></w:tr></w:tbl>";
            d.readable += line + "\tcell\n";
            d.joined += line + "cell";
        } else if (i % 31 == 7) {
            body += "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>"
                    "<w:r><w:t>" + line + "</w:t></w:r></w:p>";
            d.readable += std::to_string(++listNumber) + ".\t" + line + "\n";
            d.joined += line;
        } else if (i == 1000) {
            // One paragraph larger than a piece, in runs of their own.
            std::string runs;
            std::string long_;
            for (int k = 0; k < 1000; ++k) {
                runs += "<w:r><w:t>" + line + "</w:t></w:r>";
                long_ += line;
            }
            body += "<w:p>" + runs + "</w:p>";
            d.readable += long_ + "\n";
            d.joined += long_;
        } else if (i == 2000) {
            body += "<w:p><w:r><w:t>" + line + "</w:t></w:r><w:r><w:footnoteReference w:id=\"2\"/></w:r>"
                    "<w:r><w:commentReference w:id=\"0\"/></w:r></w:p>";
            d.readable += line + "[1][1]\n";
            d.joined += line;
        } else {
            body += para(line);
            d.readable += line + "\n";
            d.joined += line;
        }
        ++d.paragraphs;
    }
    body += "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId1\"/>"
            "<w:footerReference w:type=\"default\" r:id=\"rId2\"/></w:sectPr>";
    d.readable = "Head\n" + d.readable + "Foot\n[1] Note\n[comment 1, Ann] Nice\n";
    const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document " + ns + "><w:body>" +
                                 body + "</w:body></w:document>";
    d.package = docxPackage(
        document, {{"word/_rels/document.xml.rels", relationships},
                   {"word/numbering.xml", numbering},
                   {"word/header1.xml", part("hdr", para("Head"))},
                   {"word/footer1.xml", part("ftr", para("Foot"))},
                   {"word/footnotes.xml", part("footnotes", "<w:footnote w:id=\"2\">" + para("Note") + "</w:footnote>")},
                   {"word/comments.xml", part("comments", "<w:comment w:id=\"0\" w:author=\"Ann\">" + para("Nice") + "</w:comment>")}});
    return d;
}

TEST(Stream, aLargeDocumentComesInBoundedPiecesThatMakeItsText)
{
    const LargeDocument d = largeDocument();
    TextOptions joined;
    joined.form = TextForm::Joined;
    TextOptions parts;
    parts.headers = parts.notes = parts.comments = true;
    TextOptions json = parts;
    json.json = true;
    struct Case {
        const char* name;
        TextOptions options;
        std::string expected; // empty for JSON, whose paragraphs are checked instead
    };
    for (const Case& c : {Case{"joined", joined, d.joined}, Case{"readable", parts, d.readable}, Case{"json", json, {}}}) {
        SCOPED_TRACE(c.name);
        OpenFile file(d.package);
        Pieces pieces;
        const WriteResult r = writeUtf8Text(file.fd(), c.options, pieces);
        ASSERT_EQ(r.status, Status::Text) << r.error;
        EXPECT_TRUE(r.warnings.empty());
        ASSERT_GT(pieces.pieces.size(), 6u);
        // A piece is handed on once the text of a paragraph (readable: of a run) takes it past
        // 64 KiB; the one paragraph of JSON larger than that goes whole.
        std::size_t large = 0;
        for (const std::string& piece : pieces.pieces) {
            EXPECT_TRUE(wholeUtf8(piece));
            large += piece.size() > 80 * 1024;
        }
        EXPECT_LE(large, c.expected.empty() ? 1u : 0u);
        const std::string text = pieces.joined();
        if (!c.expected.empty()) {
            EXPECT_EQ(text, c.expected);
        } else {
            const nlohmann::json doc = nlohmann::json::parse(text);
            ASSERT_EQ(doc["paragraphs"].size(), d.paragraphs);
            EXPECT_EQ(doc["headers"][0]["paragraphs"][0]["text"], "Head");
            EXPECT_EQ(doc["comments"][0]["author"], "Ann");
            std::string readable;
            for (const auto& p : doc["paragraphs"]) {
                if (p["type"] == "table") {
                    readable += p["rows"][0]["cells"][0]["paragraphs"][0]["text"].get<std::string>() + "\tcell\n";
                    continue;
                }
                if (!p["list"].is_null())
                    readable += p["list"]["label"].get<std::string>() + "\t";
                readable += p["text"].get<std::string>() + "\n";
            }
            EXPECT_EQ("Head\n" + readable + "Foot\n[1] Note\n[comment 1, Ann] Nice\n", d.readable);
        }
        EXPECT_EQ(text, extractUtf8Text(bytes(d.package), d.package.size(), c.options).text);
    }
    // The page's routine, whole, on its own path.
    EXPECT_EQ(utf8(extractText(bytes(d.package), d.package.size(), TextForm::Joined).text), d.joined);
}

TEST(Stream, aWriterThatRefusesStopsTheExtractionThere)
{
    const LargeDocument d = largeDocument();
    for (const Mode& mode : modes()) {
        SCOPED_TRACE(mode.name);
        Pieces pieces(2);
        const WriteResult r = writeUtf8Text(bytes(d.package), d.package.size(), mode.options, pieces);
        EXPECT_TRUE(r.stopped);
        EXPECT_EQ(r.status, Status::Failure);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(pieces.pieces.size(), 2u);
    }
}

TEST(Stream, aFailureAfterTextWasHandedOnIsTheWholeTextsFailure)
{
    // Well-formed for several pieces' worth of text, then an end tag that does not match.
    std::string body;
    while (body.size() < 400 * 1024)
        body += "<w:p><w:r><w:t>Text \xC3\xA9t\xC3\xA9 before the damage</w:t></w:r></w:p>";
    body += "<w:p><w:r><w:t>bad</w:r></w:p>";
    const std::string package = docxPackage(documentXml(body));
    for (const Mode& mode : modes()) {
        SCOPED_TRACE(mode.name);
        const Utf8Result whole = extractUtf8Text(bytes(package), package.size(), mode.options);
        ASSERT_EQ(whole.status, Status::Failure);
        EXPECT_EQ(whole.text, "");
        OpenFile file(package);
        Pieces pieces;
        const WriteResult r = writeUtf8Text(file.fd(), mode.options, pieces);
        EXPECT_EQ(r.status, Status::Failure);
        EXPECT_EQ(r.error, whole.error);
        EXPECT_FALSE(r.stopped);
        // The readable text with headers reads the sections first, and fails there.
        if (mode.options.headers && !mode.options.json) {
            EXPECT_TRUE(pieces.pieces.empty());
        } else {
            EXPECT_FALSE(pieces.pieces.empty()) << "the text before the damage was held, not streamed";
        }
    }
}

TEST(Stream, aFileIsReadInPlaceWithItsOffsetLeftAlone)
{
    const std::string package = docxPackage(documentXml("<w:p><w:r><w:t>in place</w:t></w:r></w:p>"));
    // The descriptor is read from its start whatever its offset; a file that is not a package,
    // an empty one and one that is not regular fail as the bytes would.
    OpenFile plain(package);
    ASSERT_EQ(::lseek(plain.fd(), 5, SEEK_SET), 5);
    Pieces pieces;
    EXPECT_EQ(writeUtf8Text(plain.fd(), {}, pieces).status, Status::Text);
    EXPECT_EQ(pieces.joined(), "in place\n");
    EXPECT_EQ(::lseek(plain.fd(), 0, SEEK_CUR), 5);

    OpenFile empty("");
    Pieces none;
    const WriteResult e = writeUtf8Text(empty.fd(), {}, none);
    EXPECT_EQ(e.status, Status::Failure);
    EXPECT_EQ(e.error, extractUtf8Text(bytes(package), 0, TextOptions{}).error);
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const WriteResult d = writeUtf8Text(devNull, {}, none);
    ::close(devNull);
    EXPECT_EQ(d.status, Status::Failure);
    EXPECT_FALSE(d.error.empty());
    EXPECT_TRUE(none.pieces.empty());
}

} // namespace
