// SPDX-License-Identifier: GPL-3.0-or-later
// How a file's bytes become the text the open command hands to the editor.
#include "support/LaunchedApp.h"
#include "support/QtTestMain.h"
#include "support/TestSupport.h"

#include "platform/errors/Error.h"
#include "platform/io/FileIO.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using platform::FileIO;

namespace {

// Takes the length explicitly because a QByteArray built from a bare literal stops at the first
// NUL, which would cut UTF-16 and UTF-32 samples short: "a\0b\0" would become the single byte "a".
QByteArray bytes(const char* data, qsizetype size)
{
    return QByteArray(data, size);
}

// U+1F600 lies above U+FFFF, so in a QString it is two units, D83D then DE00. Rows using it show
// that surrogate pairs are joined or produced correctly.
const QString emoji = QString::fromUcs4(U"\U0001F600", 1);

// Makes what stands at the path a read is tried on, in the test's folder, and returns the path.
using Maker = QString (*)(const QTemporaryDir&);

} // namespace

// Registers the function pointer with the meta-type system, so that it can be the type of a test
// data column and be fetched back by QFETCH.
Q_DECLARE_METATYPE(Maker)

class TextDecodingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }

    // Each row pairs raw bytes with the exact text expected. Literals are split after some hex
    // escapes, since "\xFEa" would be read as one overlong escape rather than a byte and a letter.
    void textThatDecodesGivesExactlyTheText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("Utf8WithoutMark") << QByteArray("h\xC3\xA9llo\n") << QString::fromUtf8("h\xC3\xA9llo\n");
        QTest::newRow("Utf8WithMark") << QByteArray("\xEF\xBB\xBFh\xC3\xA9") << QString::fromUtf8("h\xC3\xA9");
        // Just the first mark is dropped. A second EF BB BF is content and stays in the text as
        // U+FEFF.
        QTest::newRow("Utf8SecondMarkIsText") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QString(QChar(0xFEFF)) + QLatin1Char('x');
        QTest::newRow("Utf8Emoji") << QByteArray("a\xF0\x9F\x98\x80") << QLatin1String("a") + emoji;
        // EF BF BD is the valid encoding of U+FFFD, so finding that character in the result must
        // not by itself be taken as a failed decoding.
        QTest::newRow("Utf8ReplacementCharacterItself") << QByteArray("\xEF\xBF\xBD") << QString(QChar(0xFFFD));
        // After the mark come 61 00 for the letter, then 3D D8 and 00 DE, the low byte first in
        // each unit: D83D DE00, the emoji.
        QTest::newRow("Utf16LeWithMark") << bytes("\xFF\xFE" "a\0\x3D\xD8\x00\xDE", 8) << QLatin1String("a") + emoji;
        QTest::newRow("Utf16BeWithMark") << bytes("\xFE\xFF" "\0a\xD8\x3D\xDE\x00", 8) << QLatin1String("a") + emoji;
        QTest::newRow("Utf16SecondMarkIsText") << bytes("\xFF\xFE\xFF\xFE" "a\0", 6) << QString(QChar(0xFEFF)) + QLatin1Char('a');
        // FF FE 00 00 also begins with the UTF-16LE mark FF FE. The longer mark has to win, or the
        // two zero bytes would be taken for a NUL character.
        QTest::newRow("Utf32LeWithMark") << bytes("\xFF\xFE\0\0" "a\0\0\0" "\x00\xF6\x01\x00", 12) << QLatin1String("a") + emoji;
        QTest::newRow("Utf32BeWithMark") << bytes("\0\0\xFE\xFF" "\0\0\0a" "\x00\x01\xF6\x00", 12) << QLatin1String("a") + emoji;
        QTest::newRow("EmptyFile") << QByteArray() << QString();
        QTest::newRow("MarkOnly") << QByteArray("\xEF\xBB\xBF") << QString();
        QTest::newRow("LineEndsKeptAsTheyAre") << QByteArray("a\r\nb\rc\n") << QStringLiteral("a\r\nb\rc\n");
        // E9 opens a three-byte sequence in UTF-8, but a space follows it, so the bytes are not
        // UTF-8 and have to be read in another encoding.
        QTest::newRow("Latin1") << QByteArray("caf\xE9 cr\xE8me") << QStringLiteral("caf\u00E9 cr\u00E8me");
        // With no mark, the zero after each letter has to be recognised as half of a UTF-16 unit.
        // Compare "a\0b" among the refused rows, where the zero counts as a NUL.
        QTest::newRow("Utf16LeWithoutMark") << bytes("a\0b\0", 4) << QStringLiteral("ab");
    }

    void textThatDecodesGivesExactlyTheText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(FileIO::decodeText(bytes, QStringLiteral("f.txt")), text);
    }

    // A mark settles the encoding, so bytes that break its rules are an error and no other
    // encoding is tried. NUL characters are refused with or without a mark.
    void textThatIsRefusedFailsWithAMessageNamingTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // a part of the message that says what is wrong
        // C3 needs a continuation byte from 80 to BF, and 28 is not one. The same four bytes
        // without the mark are accepted further down, in another encoding.
        QTest::newRow("Utf8MarkThenInvalidSequence") << QByteArray("\xEF\xBB\xBF" "a\xC3\x28z") << QStringLiteral("not UTF-8 text");
        QTest::newRow("NulCharacter") << bytes("a\0b", 3) << QStringLiteral("NUL");
        QTest::newRow("NulInLatin1") << bytes("caf\xE9\0", 5) << QStringLiteral("binary");
        QTest::newRow("Utf8MarkThenNul") << bytes("\xEF\xBB\xBF" "a\0", 5) << QStringLiteral("NUL");
        // Three bytes follow the mark, so the final "b" is half a unit.
        QTest::newRow("Utf16OddLength") << bytes("\xFF\xFE" "a\0b", 5) << QStringLiteral("not UTF-16LE text");
        // D83D must be followed by a unit from DC00 to DFFF, but 0061 comes next.
        QTest::newRow("Utf16LoneHighSurrogate") << bytes("\xFF\xFE\x3D\xD8" "a\0", 6) << QStringLiteral("not UTF-16LE text");
        QTest::newRow("Utf16LoneLowSurrogate") << bytes("\xFE\xFF\xDE\x00", 4) << QStringLiteral("not UTF-16BE text");
        QTest::newRow("Utf16ReversedPair") << bytes("\xFF\xFE\x00\xDE\x3D\xD8", 6) << QStringLiteral("not UTF-16LE text");
        QTest::newRow("Utf16HighSurrogateAtTheEnd") << bytes("\xFF\xFE" "a\0\x3D\xD8", 6) << QStringLiteral("not UTF-16LE text");
        // The bytes 00 00 11 00 give 0x110000, one past the last code point, 0x10FFFF.
        QTest::newRow("Utf32AboveTheLastCodePoint") << bytes("\xFF\xFE\0\0" "\x00\x00\x11\x00", 8) << QStringLiteral("not UTF-32LE text");
        // D800 is a surrogate, which is no character of its own in UTF-32 even though it is below
        // the upper limit.
        QTest::newRow("Utf32Surrogate") << bytes("\0\0\xFE\xFF" "\0\0\xD8\0", 8) << QStringLiteral("not UTF-32BE text");
        QTest::newRow("Utf32CutOff") << bytes("\xFF\xFE\0\0" "a\0\0", 7) << QStringLiteral("not UTF-32LE text");
        QTest::newRow("Utf32Nul") << bytes("\xFF\xFE\0\0" "\0\0\0\0", 8) << QStringLiteral("NUL");
    }

    void textThatIsRefusedFailsWithAMessageNamingTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        try {
            FileIO::decodeText(bytes, QStringLiteral("notes.txt"));
            // Reached just when no exception came. The handler below takes IOError, so an
            // exception of an unrelated type also fails the test.
            QFAIL("decoded without an error");
        } catch (const platform::IOError& e) {
            QVERIFY2(e.Message().contains(QLatin1String("'notes.txt'")), e.what());
            QVERIFY2(e.Message().contains(reason), e.what());
        }
    }

    // Bytes that are not UTF-8 are read in the encoding detection finds, which writes them back
    // as they were: nothing is replaced by a stand-in.
    void bytesThatAreNotUtf8AreReadInAnotherEncodingThatWritesTheSameBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("InvalidSequence") << QByteArray("a\xC3\x28z");
        // E2 82 are the first two bytes of a three-byte sequence, as in the euro sign E2 82 AC.
        QTest::newRow("SequenceCutOffAtTheEnd") << QByteArray("ab\xE2\x82");
        // Decoded by the bit pattern alone this would be D800, a surrogate, which UTF-8 forbids.
        QTest::newRow("EncodedSurrogate") << QByteArray("\xED\xA0\x80");
        // C0 AF spells "/" (2F) in two bytes where one is enough; UTF-8 allows only the shortest
        // form.
        QTest::newRow("OverlongSlash") << QByteArray("\xC0\xAF");
        QTest::newRow("AboveTheLastCodePoint") << QByteArray("\xF4\x90\x80\x80");
        QByteArray all;
        // Starts at 1 because a NUL would make the content binary. The result is 255 bytes, each
        // value once.
        for (int b = 1; b < 256; ++b)
            all += char(b);
        QTest::newRow("EveryByteButNul") << all;
    }

    void bytesThatAreNotUtf8AreReadInAnotherEncodingThatWritesTheSameBytes()
    {
        QFETCH(QByteArray, bytes);
        const platform::DecodedText decoded = FileIO::decodeFile(bytes, QStringLiteral("f.txt"));
        QVERIFY(decoded.encoding.name() != QByteArray("UTF-8"));
        // A replacement character would mean that the original byte is lost, and the write back
        // below could not restore it.
        QVERIFY(!decoded.text.contains(QChar(QChar::ReplacementCharacter)));
        QCOMPARE(FileIO::encodeText(decoded.text, QStringLiteral("f.txt"), decoded.encoding), bytes);
    }

    void binaryFileIsItsOwnKindOfErrorAndCanBeShownAsLatin1()
    {
        // The macro accepts this exception type only, so a caller can tell binary content from
        // other failures. The literal is split because E is a hex digit and would extend \x7F.
        QVERIFY_THROWS_EXCEPTION(platform::BinaryFileError, FileIO::decodeFile(bytes("\x7F" "ELF\x02\x01\0\0", 8), QStringLiteral("a.out")));
        // Shown anyway, as Latin-1: every byte is one character and comes back as itself.
        const QByteArray binary = bytes("\x7F" "ELF\x02\x01\0\0\xFF\r\n", 11);
        const platform::DecodedText shown = FileIO::decodeFileAs(binary, QStringLiteral("a.out"), platform::TextEncoding::latin1(), true);
        // Eleven bytes give eleven characters: NULs are kept, and \r\n stays two characters.
        QCOMPARE(shown.text.size(), binary.size());
        QCOMPARE(FileIO::encodeText(shown.text, QStringLiteral("a.out"), shown.encoding), binary);
    }

    // The euro sign has no place in Latin-1, which ends at U+00FF, so encoding must stop and
    // report it instead of writing a substitute.
    void unencodableTextNamesTheCharacterItsLineAndTheEncoding()
    {
        try {
            FileIO::encodeText(QStringLiteral("one\ntwo \u20AC"), QStringLiteral("notes.txt"), platform::TextEncoding::latin1());
            QFAIL("encoded without an error");
        } catch (const platform::UnencodableTextError& e) {
            QCOMPARE(e.position(), 8);
            QCOMPARE(e.character(), U'\u20AC');
            QVERIFY2(e.Message().contains(QLatin1String("'notes.txt'")), e.what());
            QVERIFY2(e.Message().contains(QStringLiteral("\u201C\u20AC\u201D (U+20AC) on line 2")), e.what());
            QVERIFY2(e.Message().contains(QLatin1String("ISO-8859-1")), e.what());
        }
    }

    void fileThatCannotBeReadFailsTheReadWithAMessageNamingIt_data()
    {
        // Rows hold functions, not paths, because the temporary folder does not exist until the
        // test itself runs. The lambdas capture nothing, which lets them convert to the plain
        // function pointer.
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QString>("reason");
        QTest::newRow("Vanished") << Maker([](const QTemporaryDir& d) { return d.filePath(QStringLiteral("gone.txt")); })
                                  << QStringLiteral("no such file");
        QTest::newRow("Folder") << Maker([](const QTemporaryDir& d) {
            QDir(d.path()).mkdir(QStringLiteral("folder.txt"));
            return d.filePath(QStringLiteral("folder.txt"));
        }) << QStringLiteral("a directory, not a regular file");
        // Opening a named pipe would wait for a writer, and a device would never end.
        QTest::newRow("NamedPipe") << Maker([](const QTemporaryDir& d) {
            ::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("pipe.txt"))).constData(), 0600);
            return d.filePath(QStringLiteral("pipe.txt"));
        }) << QStringLiteral("a named pipe, not a regular file");
        QTest::newRow("Device") << Maker([](const QTemporaryDir&) { return QStringLiteral("/dev/zero"); })
                                << QStringLiteral("a device, not a regular file");
        QTest::newRow("BinaryOnDisk") << Maker([](const QTemporaryDir& d) {
            // The file is closed when f goes out of scope on return, so its bytes are on disk
            // before the read begins.
            QFile f(d.filePath(QStringLiteral("program.txt")));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray("\x7F" "ELF\x02\x01\0\0", 8));
            return f.fileName();
        }) << QStringLiteral("binary file");
    }

    void fileThatCannotBeReadFailsTheReadWithAMessageNamingIt()
    {
        QFETCH(Maker, make);
        QFETCH(QString, reason);
        // A new folder for each row, removed with its contents when the test function returns, so
        // no row meets another's files.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = make(dir);
        try {
            testing_support::runTask(FileIO::ReadTextAsync(platform::StorageFile::fromPath(path)));
            QFAIL("read without an error");
        } catch (const platform::IOError& e) {
            // Checks the last part of the path only, which for /dev/zero is "zero".
            QVERIFY2(e.Message().contains(QFileInfo(path).fileName()), e.what());
            QVERIFY2(e.Message().contains(reason, Qt::CaseInsensitive), e.what());
        }
    }

    void readOrWriteWithoutFileIsAnArgumentError()
    {
        // The call and the running of its task are both inside the macro, so the error counts
        // whether it is raised at once or when the task runs.
        QVERIFY_THROWS_EXCEPTION(platform::ArgumentError, testing_support::runTask(FileIO::ReadTextAsync(nullptr)));
        QVERIFY_THROWS_EXCEPTION(platform::ArgumentError, testing_support::runTask(FileIO::ReadBufferAsync(nullptr)));
        QVERIFY_THROWS_EXCEPTION(platform::ArgumentError,
                                 testing_support::runTask(FileIO::WriteTextAsync(nullptr, QStringLiteral("text"))));
    }

    void readBufferGivesEveryByteIncludingNuls()
    {
        QTemporaryDir dir;
        // Holds NULs and FF, which reading as text would refuse or convert; a buffer read has to
        // return all 7 bytes undecoded.
        const QByteArray content = bytes("PK\x03\x04\0\0\xFF", 7);
        QFile f(dir.filePath(QStringLiteral("b.bin")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Flushes what QFile still buffers; without it the read below could find an empty file.
        f.close();
        QCOMPARE(testing_support::runTask(FileIO::ReadBufferAsync(platform::StorageFile::fromPath(f.fileName()))), content);
    }
};

ORVEL_TEST_MAIN(TextDecodingTest)

#include "tst_text_decoding.moc"
