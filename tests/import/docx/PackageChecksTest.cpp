// SPDX-License-Identifier: GPL-3.0-or-later
// Packages whose records disagree about the main part: a declared size that is not what the data
// inflates to, two entries of one name, a local header naming another entry, flags asking for
// patch data or strong encryption. Readers differ on such packages, so none is read.

#include "docx/DocxText.h"
#include "import/docx/PackageArchive.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace orvel::docx;
using namespace orvel::docx::fixtures;

const std::string part = documentXml("<w:p><w:r><w:t>Hello</w:t></w:r></w:p>");
constexpr const char* mainName = "word/document.xml";

// ZIP fields are little-endian: 22 is written as the bytes 0x16 and 0x00. Bytes are overwritten in
// place, so the archive keeps its length and its recorded offsets stay right. The caller must pass
// an offset with two bytes left in the string.
void put16(std::string& zip, std::size_t at, std::uint16_t v)
{
    zip[at] = static_cast<char>(v & 0xFF);
    zip[at + 1] = static_cast<char>(v >> 8);
}

void put32(std::string& zip, std::size_t at, std::uint32_t v)
{
    put16(zip, at, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(zip, at + 2, static_cast<std::uint16_t>(v >> 16));
}

std::uint32_t get32(const std::string& zip, std::size_t at)
{
    // Going through unsigned char keeps a byte such as 0xF0 from being sign-extended where char is
    // signed, which would set the upper bits of the combined value.
    auto b = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(zip[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// The offset of the central directory record of the only entry.
std::size_t centralRecord(const std::string& zip)
{
    // Returns the first match from the front, so the archive must hold one entry. Callers use the
    // result as a base: flags are at +8 and the inflated size at +24, against +6 and +22 in the
    // local header.
    return zip.find(std::string("PK\x01\x02", 4));
}

// One deflated main part whose local header (at 0) and central record pass through patch.
std::string patched(const std::function<void(std::string&, std::size_t central)>& patch)
{
    // Method 8 is deflate, and false leaves out the data descriptor. The central offset is taken
    // before patch runs, so patch may overwrite bytes but not insert or remove any.
    std::string zip = buildZip({{mainName, part, 8, false, {}, {}}});
    patch(zip, centralRecord(zip));
    return zip;
}

// errorContains alone picks the branch in the test. When it is set, status is not looked at; when
// it is nullptr, the case must give a status, since the default Failure is not an outcome of a
// package that is read.
struct CheckCase {
    const char* name;
    std::function<std::string()> make;
    const char* errorContains; // nullptr when the package is read
    Status status = Status::Failure; // when errorContains is nullptr: Text or MissingMainPart
};

std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.name; }

class PackageCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PackageCheck, refusesPackagesReadersDisagreeOn)
{
    const CheckCase& c = GetParam();
    const std::string zip = c.make();
    const Result result = extractText(reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size());
    if (c.errorContains == nullptr) {
        ASSERT_EQ(result.status, c.status) << result.error;
        EXPECT_EQ(result.text, c.status == Status::Text ? u"Hello" : missingPartText);
        return;
    }
    ASSERT_EQ(result.status, Status::Failure);
    EXPECT_EQ(result.text, u"");
    EXPECT_NE(result.error.find(c.errorContains), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
}

// The one-line cases index into the local header, where the name begins at offset 30: 30 + 12
// turns the last t of document into X, and 30 + 4 turns the slash into a newline, which the
// message has to show as \x0a. The name with a NUL is given its length of 19, or it would be cut
// to word/document.xml.
INSTANTIATE_TEST_SUITE_P(
    Records, PackageCheck,
    ::testing::Values(
        CheckCase{"consistentPackageIsRead", [] { return patched([](std::string&, std::size_t) {}); }, nullptr,
                  Status::Text},
        // What was already right stays so.
        CheckCase{"fakeEndRecordInTheCommentIgnored",
                  [] {
                      std::string zip = patched([](std::string&, std::size_t) {});
                      const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
                      // Copied before the real comment length changes. With its directory offset
                      // at +16 set to 0 the copy points at the local header, and a comment length
                      // of 22 makes it the real record's comment. A search from the end of the
                      // file meets the copy first and must go on to the real record.
                      std::string fake = zip.substr(end, 22);
                      put32(fake, 16, 0);
                      put16(zip, end + 20, 22);
                      return zip + fake;
                  },
                  nullptr, Status::Text},
        CheckCase{"endRecordCountingOtherEntriesRefused",
                  [] {
                      std::string zip = patched([](std::string&, std::size_t) {});
                      // Offset 10 holds the total number of entries, so the record claims 5 while
                      // the directory has one.
                      put16(zip, zip.rfind(std::string("PK\x05\x06", 4)) + 10, 5);
                      return zip;
                  },
                  "ZIP"},
        CheckCase{"leadingBytesWithUnadjustedOffsetsRefused",
                  [] { return std::string(100, 'J') + patched([](std::string&, std::size_t) {}); }, "ZIP"},
        CheckCase{"nulInTheNameIsAnotherName",
                  [] { return buildZip({{std::string("word/document.xml\0x", 19), part, 8, false, {}, {}}}); },
                  nullptr, Status::MissingMainPart},
        CheckCase{"declaredSizeLarger",
                  [] {
                      // Both records are raised alike, so they agree with each other and only the
                      // inflated data can show the difference.
                      return patched([](std::string& zip, std::size_t central) {
                          put32(zip, 22, get32(zip, 22) + 1);
                          put32(zip, central + 24, get32(zip, central + 24) + 1);
                      });
                  },
                  "declares"},
        CheckCase{"declaredSizeSmaller",
                  [] {
                      return patched([](std::string& zip, std::size_t central) {
                          put32(zip, 22, get32(zip, 22) - 1);
                          put32(zip, central + 24, get32(zip, central + 24) - 1);
                      });
                  },
                  "word/document.xml"},
        CheckCase{"declaredSizeWrongInDataDescriptorPackage",
                  [] {
                      // Only the central size changes, to 100 bytes more than the data; the data
                      // descriptor is left as it was built.
                      std::string zip = buildZip({{mainName, part, 8, true, {}, {}}});
                      const std::size_t central = centralRecord(zip);
                      put32(zip, central + 24, get32(zip, central + 24) + 100);
                      return zip;
                  },
                  "word/document.xml"},
        CheckCase{"twoEntriesOfTheMainName",
                  [] {
                      // Taking the first entry would give Hello and taking the last would give
                      // other, so the expected answer is to take neither.
                      return buildZip({{mainName, part, 8, false, {}, {}},
                                       {mainName, documentXml("<w:t>other</w:t>"), 8, false, {}, {}}});
                  },
                  "more than one entry named word/document.xml"},
        CheckCase{"localHeaderNamesAnotherEntry",
                  [] { return patched([](std::string& zip, std::size_t) { zip[30 + 12] = 'X'; }); },
                  "local header names the entry differently"},
        CheckCase{"localHeaderNameWithControlCharacterStaysOnOneLine",
                  [] { return patched([](std::string& zip, std::size_t) { zip[30 + 4] = '\n'; }); },
                  "\\x0a"},
        CheckCase{"patchedDataFlag",
                  [] {
                      return patched([](std::string& zip, std::size_t central) {
                          put16(zip, 6, 1u << 5);
                          put16(zip, central + 8, 1u << 5);
                      });
                  },
                  "patch data"},
        CheckCase{"strongEncryptionFlag",
                  [] {
                      // The whole flag word becomes 64. Bit 0, the ordinary encryption flag, stays
                      // clear, so bit 6 has to be enough for the refusal.
                      return patched([](std::string& zip, std::size_t central) {
                          put16(zip, 6, 1u << 6);
                          put16(zip, central + 8, 1u << 6);
                      });
                  },
                  "encrypted"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The main part under a raw name, with the Unicode Path field naming it word/document.xml in the
// central directory only; the local header carries localName.
std::string unicodePathPackage(const std::string& rawName, const std::string& localName)
{
    using namespace orvel::docx::fixtures;
    const std::string part = documentXml("<w:p><w:r><w:t>named</w:t></w:r></w:p>");
    ZipNaming naming;
    // The field carries a checksum of the raw name, so it must be built from the same rawName as
    // the entry, or it would not apply to it.
    naming.centralExtra = unicodePathField(rawName, "word/document.xml");
    naming.localName = localName;
    return buildZip({{rawName, part, 8, false, {}, {}}}, false, {naming});
}

// A header that claims gigabytes for a few hundred stored bytes costs no memory before the lie is
// found: room is reserved by what the bytes can inflate to, and the read refuses the package in
// every form of output.
TEST(DeclaredSize, aClaimBeyondWhatTheBytesCanInflateToIsBoundedAndRefused)
{
    // 0xFFFFFFF0 is just under 4 GiB and stays below 0xFFFFFFFF, the value that sends a reader to
    // the ZIP64 field.
    const std::string zip = patched([](std::string& zip, std::size_t central) {
        put32(zip, 22, 0xFFFFFFF0u);
        put32(zip, central + 24, 0xFFFFFFF0u);
    });
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(zip.data());
    orvel::docx::detail::PackageArchive archive(bytes, zip.size());
    const auto index = archive.find(mainName);
    ASSERT_TRUE(index.has_value());
    // Deflate expands a byte to at most about 1032, so a package of 300 bytes would give a bound
    // of 309600. The raw claim of 4294967280 would fail here.
    EXPECT_LE(archive.declaredSize(*index), 1032 * zip.size());

    TextOptions json;
    json.json = true;
    const TextOptions readable;
    for (const TextOptions& options : {readable, json}) {
        const Utf8Result result = extractUtf8Text(bytes, zip.size(), options);
        EXPECT_EQ(result.status, Status::Failure) << "json " << options.json;
        EXPECT_NE(result.error.find("declares"), std::string::npos) << result.error;
    }
}

TEST(UnicodePath, aLocalHeaderWithTheCentralRawNameIsTheSameEntry)
{
    // A lone 0xE9 is not valid UTF-8, and this raw name differs from word/document.xml. The lookup
    // has to go by the Unicode name, while the local header is compared with the central raw name.
    const std::string zip = unicodePathPackage("word/docum\xE9nt.xml", "word/docum\xE9nt.xml");
    const auto r = orvel::docx::extractUtf8Text(reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size(),
                                                orvel::docx::TextForm::Readable);
    ASSERT_EQ(r.status, orvel::docx::Status::Text) << r.error;
    EXPECT_EQ(r.text, "named\n");
}

TEST(UnicodePath, aLocalHeaderNamingAnotherEntryIsStillRefused)
{
    // The central record still leads to word/document.xml, so the entry is found and the refusal
    // comes from comparing its local header.
    const std::string zip = unicodePathPackage("word/docum\xE9nt.xml", "word/other\xE9.xml");
    const auto r = orvel::docx::extractUtf8Text(reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size(),
                                                orvel::docx::TextForm::Readable);
    EXPECT_EQ(r.status, orvel::docx::Status::Failure);
    EXPECT_NE(r.error.find("local header names the entry differently"), std::string::npos) << r.error;
}

} // namespace
