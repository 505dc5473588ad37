// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's Word text extraction and character cleaning, through the page.
#include "MenuFixture.h"
#include "WordPackage.h"

#include "support/TestSupport.h"

#include "platform/errors/Error.h"

#include <QFile>

namespace import_tests {
namespace {

using testing_support::runTask;

// Builds small Word packages and damaged files in a temporary folder, extracts their text through
// the menu page and compares the result or the error. Three parameterized suites do the work:
// packages that give a text, files that must raise an error, and strings put through CleanUnicode.
// Each has a case struct whose name becomes the test's name, so names have to be unique within a
// suite and valid as identifiers. The first two go through extract, which waits for the page's
// task and lets its exception pass to the caller.
QString extract(Orvel_2_5::MainOrv1Menu* page, const QString& path)
{
    return runTask(page->ExtractDocxText(platform::StorageFile::fromPath(path)), 30000);
}

// A package without its main part is not treated as an error: this sentence comes back as the
// extracted text, and the cases expecting it also check that nothing was reported.
const QString missingPartText = QStringLiteral("Impossible de lire le document (document.xml introuvable).");

// Each entry is a member's name in the zip and its bytes.
struct Package {
    const char* name;
    std::vector<std::pair<QString, QByteArray>> entries;
    QString text;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const Package& c, std::ostream* os) { *os << c.name; }

class WordTextOfPackage : public MenuFixture, public ::testing::WithParamInterface<Package> { };

TEST_P(WordTextOfPackage, isTheTextOfItsRuns)
{
    const QString path = folder_.filePath(QStringLiteral("doc.docx"));
    ASSERT_TRUE(writeZip(path, GetParam().entries));
    EXPECT_EQ(extract(menu(), path), GetParam().text);
    EXPECT_TRUE(errors_.isEmpty());
}

// The member name has to match exactly. Two cases below change only the capital W or the slash,
// and both expect the text for a missing part.
const QString word = QStringLiteral("word/document.xml");

// In the first case Hel, lo and Two join to HelloTwo, because paragraph ends, the tab and the
// break add nothing. In the second, the two spaces marked xml:space="preserve" survive and the
// unmarked pair is dropped, giving a, two spaces, b. The byte FF cannot occur in UTF-8 and becomes
// one U+FFFD; its literal is split before the b, which would otherwise be read as another
// hexadecimal digit.
INSTANTIATE_TEST_SUITE_P(
    Packages, WordTextOfPackage,
    ::testing::Values(
        Package { "RunsAndParagraphsJoinedWithNothing",
                  { { word, documentXml("<w:p><w:r><w:t>Hel</w:t></w:r><w:r><w:t>lo</w:t></w:r></w:p>"
                                        "<w:p><w:r><w:tab/><w:t>Two</w:t><w:br/></w:r></w:p>") } },
                  QStringLiteral("HelloTwo") },
        Package { "PreservedSpacesKept",
                  { { word, documentXml("<w:p><w:r><w:t>a</w:t><w:t xml:space=\"preserve\">  </w:t><w:t>  </w:t><w:t>b</w:t></w:r></w:p>") } },
                  QStringLiteral("a  b") },
        Package { "AccentsAndCharactersAboveTheBasicPlaneKept",
                  { { word, documentXml("<w:p><w:r><w:t>caf\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBC\x81</w:t></w:r></w:p>") } },
                  QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBC\x81") },
        Package { "InvalidUtf8BecomesOneReplacementCharacter",
                  { { word, documentXml("<w:p><w:r><w:t>a\xFF" "b</w:t></w:r></w:p>") } },
                  QStringLiteral("a") + QChar(0xFFFD) + QStringLiteral("b") },
        Package { "HeadersAndFootersLeftOut",
                  { { word, documentXml("<w:p><w:r><w:t>Body</w:t></w:r></w:p>") },
                    { QStringLiteral("word/header1.xml"), documentXml("<w:p><w:r><w:t>Header</w:t></w:r></w:p>") },
                    { QStringLiteral("word/footer1.xml"), documentXml("<w:p><w:r><w:t>Footer</w:t></w:r></w:p>") } },
                  QStringLiteral("Body") },
        Package { "NoRunsGiveTheEmptyText", { { word, documentXml("<w:p/>") } }, QString() },
        Package { "MainPartUnderAnotherCaseIsMissing",
                  { { QStringLiteral("Word/document.xml"), documentXml("<w:p><w:r><w:t>Hidden</w:t></w:r></w:p>") } },
                  missingPartText },
        Package { "MainPartWithABackslashIsMissing",
                  { { QStringLiteral("word\\document.xml"), documentXml("<w:p><w:r><w:t>Hidden</w:t></w:r></w:p>") } },
                  missingPartText }),
    [](const auto& info) { return std::string(info.param.name); });

struct Unreadable {
    const char* name;
    QString (*make)(const QTemporaryDir&); // the path to extract from
    const char* reason;                    // a part of the message that says what is wrong
};

void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.name; }

class WordTextOfUnreadableFile : public MenuFixture, public ::testing::WithParamInterface<Unreadable> { };

// The message has to name the file and also contain the case's reason, compared without regard to
// case.
TEST_P(WordTextOfUnreadableFile, failsWithAMessageNamingTheFile)
{
    const QString path = GetParam().make(folder_);
    try {
        const QString text = extract(menu(), path);
        // Reached only when the extraction returned a text, so a damaged file that is quietly
        // accepted fails and shows what came out.
        FAIL() << "extracted " << qPrintable(text);
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.Message().contains(QFileInfo(path).fileName())) << e.what();
        EXPECT_TRUE(e.Message().contains(QLatin1String(GetParam().reason), Qt::CaseInsensitive)) << e.what();
    }
}

QString writeBytes(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    QFile file(dir.filePath(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when the QFile goes out of scope on return, which flushes the bytes
    // before the path is used.
    file.write(bytes);
    return file.fileName();
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// make.
INSTANTIATE_TEST_SUITE_P(
    Files, WordTextOfUnreadableFile,
    ::testing::Values(
        Unreadable { "PlainTextFile", [](const QTemporaryDir& d) { return writeBytes(d, "notes.docx", "just some text\n"); },
                     "not a" },
        Unreadable { "EmptyFile", [](const QTemporaryDir& d) { return writeBytes(d, "empty.docx", QByteArray()); }, "empty" },
        Unreadable { "MalformedMainPart", [](const QTemporaryDir& d) {
                        const QString path = d.filePath(QStringLiteral("bad.docx"));
                        // The zip itself is sound and only the XML is cut short, so the error is
                        // expected to name the part inside the package.
                        writeZip(path, { { word, QByteArray("<w:document xmlns:w=\"x\"><w:body>") } });
                        return path;
                    }, "word/document.xml" },
        Unreadable { "VanishedFile", [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("gone.docx")); },
                     "no such file" },
        Unreadable { "OverTwoGigabytes", [](const QTemporaryDir& d) {
                        // Sparse: the size is there without the disk space, and nothing is read.
                        QFile file(d.filePath(QStringLiteral("huge.docx")));
                        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                        // One byte more than a signed 32-bit integer can hold: 2147483647 + 1 =
                        // 2147483648. The cast makes the addition 64-bit, as it would overflow in
                        // int.
                        EXPECT_TRUE(file.resize(qint64(2147483647) + 1));
                        return file.fileName();
                    }, "overflow" }),
    [](const auto& info) { return std::string(info.param.name); });

// UTF-16 code units and not a QString, so a case can spell out lone surrogates and an embedded
// null.
struct Cleaning {
    const char* name;
    std::u16string input;
    std::u16string kept;
};

void PrintTo(const Cleaning& c, std::ostream* os) { *os << c.name; }

class CleanUnicode : public ::testing::TestWithParam<Cleaning> { };

// Passes the length explicitly, so a null unit inside the string does not cut it short.
QString q(const std::u16string& s)
{
    return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

TEST_P(CleanUnicode, keepsWhatXmlTextCanHoldInOrder)
{
    const QString input = q(GetParam().input);
    const QString before = input;
    const QString cleaned = Orvel_2_5::MainOrv1Menu::CleanUnicode(input);
    EXPECT_EQ(cleaned, q(GetParam().kept));
    EXPECT_EQ(input, before);
    // Cleaning a cleaned string must change nothing, so removals may not bring together units that
    // a second pass would remove.
    EXPECT_EQ(Orvel_2_5::MainOrv1Menu::CleanUnicode(cleaned), cleaned);
}

// The controls case gives its length, 7, because the null after the a would otherwise end the
// literal. In the surrogate case D83D is followed by b, DE00 stands alone, and the last two are in
// the wrong order, so all four go and abc stays. U+FFFE and U+FFFF are removed, while their
// neighbour U+FFFD is kept.
INSTANTIATE_TEST_SUITE_P(
    CodeUnits, CleanUnicode,
    ::testing::Values(
        Cleaning { "Empty", u"", u"" },
        Cleaning { "TabLineFeedCarriageReturnKept", u"a\tb\nc\r\nd", u"a\tb\nc\r\nd" },
        Cleaning { "OtherControlsRemoved", std::u16string(u"a\u0000b\u000B\u000C\u001Fc", 7), u"abc" },
        Cleaning { "DeleteC1NoBreakSpaceAndLineSeparatorKept", u"\u007F\u0085\u00A0\u2028", u"\u007F\u0085\u00A0\u2028" },
        Cleaning { "PairAboveTheBasicPlaneKept", u"x\U0001F600y", u"x\U0001F600y" },
        Cleaning { "LoneAndReversedSurrogatesRemoved", std::u16string { u'a', 0xD83D, u'b', 0xDE00, u'c', 0xDE00, 0xD83D }, u"abc" },
        Cleaning { "PrivateUseLigatureFullWidthAndMarksKept", u"\uE000\uFB01\uFF01\uFEFF\uFFFD", u"\uE000\uFB01\uFF01\uFEFF\uFFFD" },
        Cleaning { "NonCharactersFffeAndFfffRemoved", u"a\uFFFEb\uFFFF", u"ab" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace import_tests
