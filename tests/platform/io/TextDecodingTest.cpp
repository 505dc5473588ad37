// SPDX-License-Identifier: GPL-3.0-or-later
// How a file's bytes become the text the open command hands to the editor.
#include "support/TestSupport.h"

#include "platform/errors/Error.h"
#include "platform/io/FileIO.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using platform::FileIO;

// Checks how FileIO turns bytes into text and back, and which input it refuses. Tables of cases
// drive the parameterised tests: some compare the decoded text, some look for a fragment of the
// error message, and some encode the result again and expect the original bytes. Later tests read
// real paths through the asynchronous calls, which runTask drives to their end. Data holding NULs
// goes through this function with an explicit size, since a QByteArray built from a plain literal
// stops at the first NUL.
QByteArray bytes(const char* data, qsizetype size)
{
    return QByteArray(data, size);
}

// The name becomes part of the test's name, so GoogleTest needs it unique within its table and
// made of letters, digits or underscores. Tables that check only the round trip leave text empty.
struct DecodedCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const DecodedCase& c, std::ostream* os) { *os << c.name; }

class TextThatDecodes : public ::testing::TestWithParam<DecodedCase> { };

TEST_P(TextThatDecodes, givesExactlyTheText)
{
    EXPECT_EQ(FileIO::decodeText(GetParam().bytes, QStringLiteral("f.txt")), GetParam().text);
}

// U+1F600 lies above U+FFFF, so a QString holds it as the two units D83D DE00. The UTF-16 cases
// spell out these units, as 3D D8 00 DE in little endian.
const QString emoji = QString::fromUcs4(U"\U0001F600", 1);

// One leading mark is dropped, and a second one stays as U+FEFF. The UTF-32LE mark FF FE 00 00
// begins with the UTF-16LE mark FF FE, so the longer has to be recognised first. Literals are
// split, as in "\xFF\xFE" "a\0", because a hex escape takes every hex digit that follows and would
// swallow the a. In the Latin-1 case, E9 followed by a space is not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Encodings, TextThatDecodes,
    ::testing::Values(
        DecodedCase { "Utf8WithoutMark", QByteArray("h\xC3\xA9llo\n"), QString::fromUtf8("h\xC3\xA9llo\n") },
        DecodedCase { "Utf8WithMark", QByteArray("\xEF\xBB\xBFh\xC3\xA9"), QString::fromUtf8("h\xC3\xA9") },
        DecodedCase { "Utf8SecondMarkIsText", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"), QString(QChar(0xFEFF)) + QLatin1Char('x') },
        DecodedCase { "Utf8Emoji", QByteArray("a\xF0\x9F\x98\x80"), QLatin1String("a") + emoji },
        DecodedCase { "Utf8ReplacementCharacterItself", QByteArray("\xEF\xBF\xBD"), QString(QChar(0xFFFD)) },
        DecodedCase { "Utf16LeWithMark", bytes("\xFF\xFE" "a\0\x3D\xD8\x00\xDE", 8), QLatin1String("a") + emoji },
        DecodedCase { "Utf16BeWithMark", bytes("\xFE\xFF" "\0a\xD8\x3D\xDE\x00", 8), QLatin1String("a") + emoji },
        DecodedCase { "Utf16SecondMarkIsText", bytes("\xFF\xFE\xFF\xFE" "a\0", 6), QString(QChar(0xFEFF)) + QLatin1Char('a') },
        DecodedCase { "Utf32LeWithMark", bytes("\xFF\xFE\0\0" "a\0\0\0" "\x00\xF6\x01\x00", 12), QLatin1String("a") + emoji },
        DecodedCase { "Utf32BeWithMark", bytes("\0\0\xFE\xFF" "\0\0\0a" "\x00\x01\xF6\x00", 12), QLatin1String("a") + emoji },
        DecodedCase { "EmptyFile", QByteArray(), QString() },
        DecodedCase { "MarkOnly", QByteArray("\xEF\xBB\xBF"), QString() },
        DecodedCase { "LineEndsKeptAsTheyAre", QByteArray("a\r\nb\rc\n"), QStringLiteral("a\r\nb\rc\n") },
        DecodedCase { "Latin1", QByteArray("caf\xE9 cr\xE8me"), QStringLiteral("caf\u00E9 cr\u00E8me") },
        DecodedCase { "Utf16LeWithoutMark", bytes("a\0b\0", 4), QStringLiteral("ab") }),
    [](const auto& info) { return std::string(info.param.name); });

// The reason is matched as a case-sensitive part of the message, so rewording an error in FileIO
// can break these cases.
struct RefusedCase {
    const char* name;
    QByteArray bytes;
    const char* reason; // a part of the message that says what is wrong
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class TextThatIsRefused : public ::testing::TestWithParam<RefusedCase> { };

TEST_P(TextThatIsRefused, failsWithAMessageNamingTheFile)
{
    try {
        // Only an IOError is caught below; an exception of another type leaves the test body, and
        // GoogleTest counts that as a failure.
        FileIO::decodeText(GetParam().bytes, QStringLiteral("notes.txt"));
        FAIL() << "decoded without an error";
    } catch (const platform::IOError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("'notes.txt'"))) << e.what();
        EXPECT_TRUE(e.Message().contains(QLatin1String(GetParam().reason))) << e.what();
    }
}

// A mark settles the encoding, so bytes that break it are refused and not tried in another one: a
// C3 28 z fails here after a UTF-8 mark but is accepted without one in the NotUtf8 table. The odd
// length leaves 3 bytes after the mark, one and a half units. The UTF-32LE bytes 00 00 11 00 make
// 0x110000, one above the last code point, 0x10FFFF. A NUL is refused even where the encoding
// itself is valid.
INSTANTIATE_TEST_SUITE_P(
    Encodings, TextThatIsRefused,
    ::testing::Values(
        RefusedCase { "Utf8MarkThenInvalidSequence", QByteArray("\xEF\xBB\xBF" "a\xC3\x28z"), "not UTF-8 text" },
        RefusedCase { "NulCharacter", bytes("a\0b", 3), "NUL" },
        RefusedCase { "NulInLatin1", bytes("caf\xE9\0", 5), "binary" },
        RefusedCase { "Utf8MarkThenNul", bytes("\xEF\xBB\xBF" "a\0", 5), "NUL" },
        RefusedCase { "Utf16OddLength", bytes("\xFF\xFE" "a\0b", 5), "not UTF-16LE text" },
        RefusedCase { "Utf16LoneHighSurrogate", bytes("\xFF\xFE\x3D\xD8" "a\0", 6), "not UTF-16LE text" },
        RefusedCase { "Utf16LoneLowSurrogate", bytes("\xFE\xFF\xDE\x00", 4), "not UTF-16BE text" },
        RefusedCase { "Utf16ReversedPair", bytes("\xFF\xFE\x00\xDE\x3D\xD8", 6), "not UTF-16LE text" },
        RefusedCase { "Utf16HighSurrogateAtTheEnd", bytes("\xFF\xFE" "a\0\x3D\xD8", 6), "not UTF-16LE text" },
        RefusedCase { "Utf32AboveTheLastCodePoint", bytes("\xFF\xFE\0\0" "\x00\x00\x11\x00", 8), "not UTF-32LE text" },
        RefusedCase { "Utf32Surrogate", bytes("\0\0\xFE\xFF" "\0\0\xD8\0", 8), "not UTF-32BE text" },
        RefusedCase { "Utf32CutOff", bytes("\xFF\xFE\0\0" "a\0\0", 7), "not UTF-32LE text" },
        RefusedCase { "Utf32Nul", bytes("\xFF\xFE\0\0" "\0\0\0\0", 8), "NUL" }),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes that are not UTF-8 are read in the encoding detection finds, which writes them back as
// they were: nothing is replaced by a stand-in.
class NotUtf8 : public ::testing::TestWithParam<DecodedCase> { };

TEST_P(NotUtf8, isReadInAnotherEncodingThatWritesTheSameBytes)
{
    // decodeFile also returns the encoding it chose, which encodeText needs to give back the same
    // bytes.
    const platform::DecodedText decoded = FileIO::decodeFile(GetParam().bytes, QStringLiteral("f.txt"));
    EXPECT_NE(decoded.encoding.name(), QByteArray("UTF-8"));
    EXPECT_FALSE(decoded.text.contains(QChar(QChar::ReplacementCharacter)));
    EXPECT_EQ(FileIO::encodeText(decoded.text, QStringLiteral("f.txt"), decoded.encoding), GetParam().bytes);
}

// Each case breaks UTF-8 in its own way. C3 needs a continuation byte from 80 to BF, and 28 is
// none; E2 82 lacks its third byte; ED A0 80 would be the surrogate D800; C0 AF spends two bytes
// on a slash; F4 90 80 80 would be 0x110000.
INSTANTIATE_TEST_SUITE_P(
    Encodings, NotUtf8,
    ::testing::Values(
        DecodedCase { "InvalidSequence", QByteArray("a\xC3\x28z"), {} },
        DecodedCase { "SequenceCutOffAtTheEnd", QByteArray("ab\xE2\x82"), {} },
        DecodedCase { "EncodedSurrogate", QByteArray("\xED\xA0\x80"), {} },
        DecodedCase { "OverlongSlash", QByteArray("\xC0\xAF"), {} },
        DecodedCase { "AboveTheLastCodePoint", QByteArray("\xF4\x90\x80\x80"), {} },
        DecodedCase { "EveryByteButNul", [] {
                         QByteArray all;
                         // Starts at 1 because a NUL would make the data count as binary. The
                         // counter is an int, as an unsigned char would wrap from 255 to 0 and
                         // never end the loop.
                         for (int b = 1; b < 256; ++b)
                             all += char(b);
                         return all;
                     }(), {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BinaryFile, isItsOwnKindOfError)
{
    EXPECT_THROW(FileIO::decodeFile(bytes("\x7F" "ELF\x02\x01\0\0", 8), QStringLiteral("a.out")), platform::BinaryFileError);
    // Shown anyway, as Latin-1: every byte is one character and comes back as itself.
    const QByteArray binary = bytes("\x7F" "ELF\x02\x01\0\0\xFF\r\n", 11);
    const platform::DecodedText shown = FileIO::decodeFileAs(binary, QStringLiteral("a.out"), platform::TextEncoding::latin1(), true);
    // Latin-1 maps the bytes 00 to FF one to one onto U+0000 to U+00FF, so 11 bytes must give 11
    // characters, with the NULs kept and the line end still two characters.
    EXPECT_EQ(shown.text.size(), binary.size());
    EXPECT_EQ(FileIO::encodeText(shown.text, QStringLiteral("a.out"), shown.encoding), binary);
}

TEST(UnencodableText, namesTheCharacterItsLineAndTheEncoding)
{
    try {
        FileIO::encodeText(QStringLiteral("one\ntwo \u20AC"), QStringLiteral("notes.txt"), platform::TextEncoding::latin1());
        FAIL() << "encoded without an error";
    } catch (const platform::UnencodableTextError& e) {
        // The position counts from 0 over the whole text: "one" takes 0 to 2, the line break 3,
        // "two" 4 to 6 and the space 7, which puts the euro sign at 8. The line in the message
        // counts from 1.
        EXPECT_EQ(e.position(), 8);
        EXPECT_EQ(e.character(), U'\u20AC');
        EXPECT_TRUE(e.Message().contains(QLatin1String("'notes.txt'"))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\u201C\u20AC\u201D (U+20AC) on line 2"))) << e.what();
        EXPECT_TRUE(e.Message().contains(QLatin1String("ISO-8859-1"))) << e.what();
    }
}

struct UnreadableCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. It is called
    // inside the test, which lets each case create its file in that test's own folder.
    QString (*make)(const QTemporaryDir&); // the path to read
    const char* reason;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class FileThatCannotBeRead : public ::testing::TestWithParam<UnreadableCase> { };

TEST_P(FileThatCannotBeRead, failsTheReadWithAMessageNamingIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = GetParam().make(dir);
    try {
        testing_support::runTask(FileIO::ReadTextAsync(platform::StorageFile::fromPath(path)));
        FAIL() << "read without an error";
    } catch (const platform::IOError& e) {
        EXPECT_TRUE(e.Message().contains(QFileInfo(path).fileName())) << e.what();
        // Ignores case, so the table need not follow the capitals of the message.
        EXPECT_TRUE(e.Message().contains(QLatin1String(GetParam().reason), Qt::CaseInsensitive)) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileThatCannotBeRead,
    ::testing::Values(
        UnreadableCase { "Vanished", [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("gone.txt")); }, "no such file" },
        UnreadableCase { "Folder", [](const QTemporaryDir& d) {
                            // The folder is named like a text file, so only a check of the file's
                            // type can refuse it.
                            QDir(d.path()).mkdir(QStringLiteral("folder.txt"));
                            return d.filePath(QStringLiteral("folder.txt"));
                        }, "a directory, not a regular file" },
        // Opening a named pipe would wait for a writer, and a device would never end.
        UnreadableCase { "NamedPipe", [](const QTemporaryDir& d) {
                            ::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("pipe.txt"))).constData(), 0600);
                            return d.filePath(QStringLiteral("pipe.txt"));
                        }, "a named pipe, not a regular file" },
        UnreadableCase { "Device", [](const QTemporaryDir&) { return QStringLiteral("/dev/zero"); }, "a device, not a regular file" },
        UnreadableCase { "BinaryOnDisk", [](const QTemporaryDir& d) {
                            QFile f(d.filePath(QStringLiteral("program.txt")));
                            f.open(QIODevice::WriteOnly);
                            f.write(QByteArray("\x7F" "ELF\x02\x01\0\0", 8));
                            // The QFile closes as the lambda returns, which flushes the bytes
                            // before the test reads them.
                            return f.fileName();
                        }, "binary file" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadOrWriteWithoutFile, isAnArgumentError)
{
    // EXPECT_THROW covers both making the task and running it, so the error may come from either
    // step.
    EXPECT_THROW(testing_support::runTask(FileIO::ReadTextAsync(nullptr)), platform::ArgumentError);
    EXPECT_THROW(testing_support::runTask(FileIO::ReadBufferAsync(nullptr)), platform::ArgumentError);
    EXPECT_THROW(testing_support::runTask(FileIO::WriteTextAsync(nullptr, QStringLiteral("text"))), platform::ArgumentError);
}

TEST(ReadBuffer, givesEveryByteIncludingNuls)
{
    QTemporaryDir dir;
    // Contains NULs, for which decoding as text would fail; the buffer read has to return them
    // untouched.
    const QByteArray content = bytes("PK\x03\x04\0\0\xFF", 7);
    QFile f(dir.filePath(QStringLiteral("b.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    // Closed before the read, so that no bytes are still waiting in the QFile's buffer.
    f.close();
    EXPECT_EQ(testing_support::runTask(FileIO::ReadBufferAsync(platform::StorageFile::fromPath(f.fileName()))), content);
}

} // namespace
