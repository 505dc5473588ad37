// SPDX-License-Identifier: GPL-3.0-or-later
// The package around the main part: lookup, compression methods, damage, and parts that fail.

#include "docx/DocxText.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <zip.h>

namespace {

using namespace orvel::docx;
using namespace orvel::docx::fixtures;

// Callers pass temporaries and read the result afterwards, so a Result has to stay usable once
// bytes is gone.
Result extract(const std::string& bytes)
{
    return extractText(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// One word split over two runs: reading it as Hello shows that the runs of a paragraph join with
// nothing between them.
const std::string helloPart = documentXml("<w:p><w:r><w:t>Hel</w:t></w:r><w:r><w:t>lo</w:t></w:r></w:p>");

// The status decides which of the two strings is compared; the other is left empty. An empty
// errorContains would match every message, so a Failure case needs some text there to check the
// reason.
struct PackageCase {
    const char* name;
    std::function<std::string()> make;
    Status status;
    std::string expectedText;  // UTF-8, for Status::Text
    std::string errorContains; // for Status::Failure
};

std::ostream& operator<<(std::ostream& os, const PackageCase& c) { return os << c.name; }

class Package : public ::testing::TestWithParam<PackageCase> {};

// Keeps ASCII and turns each UTF-16 unit from 0x80 up into one question mark, so U+00E9 gives one
// and a surrogate pair gives two. An expectedText with such characters could not match.
std::string narrow(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

TEST_P(Package, givesTheExpectedOutcome)
{
    const PackageCase& c = GetParam();
    const Result result = extract(c.make());
    // The switch can go by the expected status because this assertion ends the test when the
    // actual one differs.
    ASSERT_EQ(result.status, c.status) << "error: " << result.error << " text: " << narrow(result.text);
    switch (c.status) {
    case Status::Text:
        EXPECT_EQ(narrow(result.text), c.expectedText);
        EXPECT_TRUE(result.error.empty());
        break;
    case Status::MissingMainPart:
        EXPECT_EQ(result.text, missingPartText);
        EXPECT_TRUE(result.error.empty());
        break;
    case Status::Failure:
        // A clean failure: a one-line reason and no text at all.
        EXPECT_TRUE(result.text.empty());
        EXPECT_NE(result.error.find(c.errorContains), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
        break;
    }
}

// An ordinary package apart from the name, so what changes between the cases using it is only how
// that name compares with the main part's.
std::string withEntryName(const std::string& name)
{
    return libzipArchive({{"[Content_Types].xml", "<Types/>"}, {name, helloPart}});
}

// A libzip-written method when this libzip can compress with it, else the method number alone.
std::string archiveWithMethod(std::int32_t method)
{
    // The second argument 1 asks about compressing, not decompressing. The fallback lets a case
    // run whichever codecs libzip was built with, and the same refusal is expected on both paths
    // because it is tied to the method number.
    if (zip_compression_method_supported(method, 1))
        return libzipArchive({{"word/document.xml", helloPart}}, method);
    return buildZip({{"word/document.xml", helloPart, static_cast<std::uint16_t>(method), false, {}, {}}});
}

std::string damagedDeflate()
{
    // The first byte is then set to 0x07, binary 111: the lowest bit marks the last block and the
    // next two bits give type 3, so inflating fails at the very first block.
    std::string payload = deflateRaw(helloPart);
    // A block header of the reserved type 3 is invalid wherever it occurs.
    payload[0] = static_cast<char>(0x07);
    return buildZip({{"word/document.xml", helloPart, 8, false, {}, payload}});
}

std::string cutDeflate()
{
    std::string payload = deflateRaw(helloPart);
    payload.resize(payload.size() / 2);
    return buildZip({{"word/document.xml", helloPart, 8, false, {}, payload}});
}

std::string storedShorterThanRecorded()
{
    // Method 0 stores bytes as they are. The content stays whole while the payload put in its
    // place lacks the last 10 bytes.
    return buildZip({{"word/document.xml", helloPart, 0, false, {},
                      helloPart.substr(0, helloPart.size() - 10)}});
}

// The lookup cases want an exact match of the whole path: other capitals, a backslash, a leading
// slash or another folder each mean there is no main part. A valid archive without entries also
// counts as missing the part, while zero bytes of input are a Failure. Refused methods must be
// named by number in the message.
INSTANTIATE_TEST_SUITE_P(
    Containers, Package,
    ::testing::Values(
        PackageCase{"deflatedByLibzip", [] { return docxPackage(helloPart); }, Status::Text, "Hello", ""},
        PackageCase{"storedByLibzip", [] { return libzipArchive({{"word/document.xml", helloPart}}, ZIP_CM_STORE); },
                    Status::Text, "Hello", ""},
        PackageCase{"dataDescriptor",
                    [] { return buildZip({{"word/document.xml", helloPart, 8, true, {}, {}}}); },
                    Status::Text, "Hello", ""},
        PackageCase{"zip64",
                    [] {
                        // The small entry in front gives the main part a local header offset other
                        // than 0, so an offset wrongly read as 0 would land on a.txt. The final
                        // true selects the ZIP64 layout.
                        return buildZip({{"a.txt", "x", 0, false, {}, {}},
                                         {"word/document.xml", helloPart, 8, false, {}, {}}},
                                        true);
                    },
                    Status::Text, "Hello", ""},
        PackageCase{"zip64WithDataDescriptor",
                    [] { return buildZip({{"word/document.xml", helloPart, 8, true, {}, {}}}, true); },
                    Status::Text, "Hello", ""},
        PackageCase{"mainPartAfterManyEntries",
                    [] {
                        // The main part comes last of 201 entries, so a lookup that stops early
                        // would report it missing.
                        std::vector<std::pair<std::string, std::string>> extra;
                        for (int i = 0; i < 200; ++i)
                            extra.emplace_back("word/media/image" + std::to_string(i) + ".bin", "x");
                        extra.emplace_back("word/document.xml", helloPart);
                        return libzipArchive(extra);
                    },
                    Status::Text, "Hello", ""},
        PackageCase{"capitalisedFolderIsMissing", [] { return withEntryName("Word/document.xml"); },
                    Status::MissingMainPart, "", ""},
        PackageCase{"backslashIsMissing", [] { return withEntryName("word\\document.xml"); },
                    Status::MissingMainPart, "", ""},
        PackageCase{"capitalisedFileIsMissing", [] { return withEntryName("word/Document.xml"); },
                    Status::MissingMainPart, "", ""},
        PackageCase{"leadingSlashIsMissing", [] { return withEntryName("/word/document.xml"); },
                    Status::MissingMainPart, "", ""},
        PackageCase{"otherFolderIsMissing", [] { return withEntryName("word/sub/document.xml"); },
                    Status::MissingMainPart, "", ""},
        PackageCase{"archiveWithoutEntriesIsMissing", [] { return buildZip({}); },
                    Status::MissingMainPart, "", ""},
        PackageCase{"plainTextIsNotAnArchive", [] { return std::string("Hello, this is not a ZIP file.\n"); },
                    Status::Failure, "", "ZIP"},
        PackageCase{"emptyFileIsNotAnArchive", [] { return std::string(); }, Status::Failure, "", "empty"},
        PackageCase{"bzip2Refused", [] { return archiveWithMethod(ZIP_CM_BZIP2); }, Status::Failure, "",
                    "compression method 12"},
        PackageCase{"lzmaRefused", [] { return archiveWithMethod(ZIP_CM_LZMA); }, Status::Failure, "",
                    "compression method 14"},
        PackageCase{"xzRefused", [] { return archiveWithMethod(ZIP_CM_XZ); }, Status::Failure, "",
                    "compression method 95"},
        PackageCase{"deflate64Refused", [] { return archiveWithMethod(ZIP_CM_DEFLATE64); }, Status::Failure,
                    "", "compression method 9"},
        PackageCase{"damagedDeflateData", damagedDeflate, Status::Failure, "", "word/document.xml"},
        PackageCase{"cutDeflateData", cutDeflate, Status::Failure, "", "word/document.xml"},
        PackageCase{"crcMismatchDeflated",
                    [] { return buildZip({{"word/document.xml", helloPart, 8, false, 0x12345678u, {}}}); },
                    Status::Failure, "", "CRC"},
        PackageCase{"crcMismatchStored",
                    [] { return buildZip({{"word/document.xml", helloPart, 0, false, 0x12345678u, {}}}); },
                    Status::Failure, "", "CRC"},
        PackageCase{"crcMismatchInDataDescriptor",
                    [] { return buildZip({{"word/document.xml", helloPart, 8, true, 0x12345678u, {}}}); },
                    Status::Failure, "", "CRC"},
        PackageCase{"storedDataShorterThanRecorded", storedShorterThanRecorded, Status::Failure, "",
                    "word/document.xml"},
        PackageCase{"emptyMainPart", [] { return docxPackage(""); }, Status::Failure, "", "word/document.xml"},
        PackageCase{"byteOrderMarkOnlyMainPart", [] { return docxPackage("\xEF\xBB\xBF"); }, Status::Failure,
                    "", "word/document.xml"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadPartCase {
    const char* name;
    std::string part;
};

std::ostream& operator<<(std::ostream& os, const BadPartCase& c) { return os << c.name; }

class BadPart : public ::testing::TestWithParam<BadPartCase> {};

TEST_P(BadPart, failsWithOneLineAndNoText)
{
    const Result result = extract(docxPackage(GetParam().part));
    ASSERT_EQ(result.status, Status::Failure) << narrow(result.text);
    EXPECT_TRUE(result.text.empty());
    // A backward search from position 0 can match only at the start, so the message has to begin
    // with the part name.
    EXPECT_EQ(result.error.rfind("word/document.xml: ", 0), 0u) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
}

// Parts that test some other error declare w with this, so that an undeclared prefix is not what
// makes them fail. It has no leading space; each use supplies one.
const std::string wordNs = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

// A DOCTYPE must be refused even when it defines nothing, so the entity cases do not depend on how
// entities would be resolved. In twoRoots and textAfterTheRoot the first root is complete, so
// checking has to go on past its end. The UTF-16 part states its length of 8 because its NUL bytes
// would otherwise end the string after one character.
INSTANTIATE_TEST_SUITE_P(
    Parts, BadPart,
    ::testing::Values(
        BadPartCase{"whitespaceOnly", "  \n  "},
        BadPartCase{"unclosedElement", "<w:document " + wordNs + "><w:t>x</w:document>"},
        BadPartCase{"cutInTheMiddle", documentXml("<w:p><w:r><w:t>x</w:t>").substr(0, 150)},
        BadPartCase{"textAfterTheRoot", "<w:document " + wordNs + "/>trailing"},
        BadPartCase{"twoRoots", "<a/><b/>"},
        BadPartCase{"undeclaredPrefix", "<w:document><w:t>x</w:t></w:document>"},
        BadPartCase{"undefinedEntity", "<w:document " + wordNs + "><w:t>&nbsp;</w:t></w:document>"},
        BadPartCase{"forbiddenCharacterReference", "<w:document " + wordNs + "><w:t>&#1;</w:t></w:document>"},
        BadPartCase{"forbiddenControlCharacter", "<w:document " + wordNs + "><w:t>\x01</w:t></w:document>"},
        BadPartCase{"duplicateAttribute", "<w:document " + wordNs + " a=\"1\" a=\"2\"/>"},
        BadPartCase{"doctype", "<!DOCTYPE w:document><w:document " + wordNs + "/>"},
        BadPartCase{"doctypeWithInternalEntity",
                    "<!DOCTYPE d [<!ENTITY e \"boom\">]><w:document " + wordNs + "><w:t>&e;</w:t></w:document>"},
        BadPartCase{"doctypeWithExternalEntity",
                    "<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><w:document " + wordNs +
                        "><w:t>&e;</w:t></w:document>"},
        BadPartCase{"doctypeWithExternalSubset",
                    "<!DOCTYPE d SYSTEM \"http://127.0.0.1:9/x.dtd\"><w:document " + wordNs + "/>"},
        BadPartCase{"utf16WithoutByteOrderMark", std::string("<\0a\0/\0>\0", 8)}),
    [](const auto& info) { return std::string(info.param.name); });

// A main part of many stream pieces, so that inflating runs ahead of parsing.
std::string largePart()
{
    // Each paragraph takes 43 characters plus its number, so 40000 of them come to about 1.9
    // million. The numbers let the test recognise the last one.
    std::string body;
    for (int i = 0; i < 40000; ++i)
        body += "<w:p><w:r><w:t>paragraph " + std::to_string(i) + "</w:t></w:r></w:p>";
    return documentXml(body);
}

// This can share the name of the parameterized fixture because those cases are registered under
// Containers/Package, a separate suite. One sound part is damaged in three ways, then read whole
// to show that the damage caused the failures.
TEST(Package, largePartsFailForTheFirstReasonInStreamOrder)
{
    const std::string part = largePart();
    // If largePart shrank, the part might fit in one piece, and the cases below would no longer
    // see inflating and parsing overlap.
    ASSERT_GT(part.size(), 1000000u);

    // Malformed near the start: parsing stops while the rest is still being inflated.
    std::string early = part;
    // The replacement is also five characters long, and XML does not allow a < inside a tag. It
    // hits the first paragraph, far from the end of the data.
    early.replace(early.find("<w:p>"), 5, "<w:p<");
    Result r = extract(docxPackage(early));
    EXPECT_EQ(r.status, Status::Failure);
    // The word line after the part name tells a parse error from one about the CRC or the deflate
    // data.
    EXPECT_EQ(r.error.rfind("word/document.xml: line", 0), 0u) << r.error;

    // A wrong CRC is known only once the last byte is inflated, after a part that parsed well.
    r = extract(buildZip({{"word/document.xml", part, 8, false, 0xDEADBEEFu, {}}}));
    EXPECT_EQ(r.status, Status::Failure);
    EXPECT_NE(r.error.find("CRC"), std::string::npos) << r.error;

    // Deflate data cut in the middle of a large part.
    std::string payload = deflateRaw(part);
    payload.resize(payload.size() / 2);
    r = extract(buildZip({{"word/document.xml", part, 8, false, {}, payload}}));
    EXPECT_EQ(r.status, Status::Failure);
    EXPECT_NE(r.error.find("word/document.xml"), std::string::npos) << r.error;

    // And whole, it reads to the last paragraph.
    r = extract(docxPackage(part));
    ASSERT_EQ(r.status, Status::Text) << r.error;
    // The expected tail is 10 + 5 = 15 characters, and nothing follows it, not even a line break.
    EXPECT_EQ(narrow(r.text.substr(r.text.size() - 15)), "paragraph 39999");
}

TEST(Package, sizeBeyondOneArrayFailsWithOverflowBeforeReading)
{
    // The size check comes before any byte is looked at, so a tiny buffer stands in for 2 GiB.
    const std::uint8_t byte = 0;
    // Only one byte exists behind the pointer, so moving the size check after the reading would
    // make this test run past it.
    const Result result = extractText(&byte, maxInputSize + 1);
    ASSERT_EQ(result.status, Status::Failure);
    EXPECT_NE(result.error.find("overflow"), std::string::npos) << result.error;
    EXPECT_TRUE(result.text.empty());
}

TEST(Package, inputBytesAreLeftUntouched)
{
    const std::string bytes = docxPackage(helloPart);
    // A separate copy made before the call. Asserting Text next makes sure the package was really
    // read before the bytes are compared.
    const std::string copy = bytes;
    ASSERT_EQ(extract(bytes).status, Status::Text);
    EXPECT_EQ(bytes, copy);
}

} // namespace
