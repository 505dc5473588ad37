// SPDX-License-Identifier: GPL-3.0-or-later
// How a file's bytes are recognised, read and written back in its own encoding.
#include "platform/encoding/EncodingDetector.h"
#include "platform/encoding/TextCodec.h"
#include "platform/encoding/TextEncoding.h"

#include "support/EncodingSamples.h"
#include "support/QtTestMain.h"

#include <QStringEncoder>
#include <QTest>

using namespace platform;

namespace {

using testing_support::longText;
using testing_support::Sample;
using testing_support::samples;

// The bytes must come without a byte order mark: byteOrderMarkIsFoundAndKept puts its own before
// them, and everyEncodingIsFoundAndWrittenBackAsItWas expects none to be found.
QByteArray encoded(const char* encoding, const QString& text)
{
    return testing_support::encodedIn(encoding, text);
}

// Turns a name written in a test into an encoding. An unknown name is a mistake in the test
// itself, so qFatal ends the whole run instead of failing one row, and the optional is never read
// while empty. Asking for a mark does not ensure one: the KOI8-R row of
// namesAreShownAsPeopleKnowThem asks and gets none.
TextEncoding encodingNamed(const char* name, bool mark = false)
{
    const std::optional<TextEncoding> encoding = TextEncoding::fromName(name, mark);
    if (!encoding)
        qFatal("Qt does not know %s", name);
    return *encoding;
}

} // namespace

// Checks that reading a file and saving it unchanged gives back the same bytes. EncodingDetector
// turns bytes into text and the encoding it found, or is told the encoding through decodeAs; a
// TextCodec made from that encoding then has to turn the text back into the input. Other tests
// cover what must be refused: binary data, malformed sequences and characters an encoding cannot
// hold. A slot ending in _data fills the table for the test of the same name, which Qt Test runs
// once per row, and no test depends on another having run.
class EncodingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyEncodingIsFoundAndWrittenBackAsItWas_data();
    void everyEncodingIsFoundAndWrittenBackAsItWas();
    void byteOrderMarkIsFoundAndKept_data();
    void byteOrderMarkIsFoundAndKept();
    void shortFilesAreNotReadAsMojibake_data();
    void shortFilesAreNotReadAsMojibake();
    void nulBytesOutsideUtf16AndUtf32AreBinary_data();
    void nulBytesOutsideUtf16AndUtf32AreBinary();
    void theSampleStartsWhereTheTextStopsBeingAscii();
    void charactersTheEncodingCannotHoldAreNamed_data();
    void charactersTheEncodingCannotHoldAreNamed();
    void bytesThatAreNotTextInTheEncodingAreRefused_data();
    void bytesThatAreNotTextInTheEncodingAreRefused();
    void decodingAsAnEncodingTakesItsOwnMarkOnly();
    void namesAreShownAsPeopleKnowThem_data();
    void namesAreShownAsPeopleKnowThem();
    void everyOfferedEncodingConverts();
    void whateverIsReadAsTextIsWrittenBackAsTheSameBytes_data();
    void whateverIsReadAsTextIsWrittenBackAsTheSameBytes();
};

// Each sample gives six rows: three line ends, each with a single line and with a long text. The
// short rows show that little evidence is enough, the long ones that repetition does not mislead
// the guess.
void EncodingTest::everyEncodingIsFoundAndWrittenBackAsItWas_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("edit");
    const std::pair<const char*, QString> ends[] = { { "LF", QStringLiteral("\n") }, { "CRLF", QStringLiteral("\r\n") }, { "CR", QStringLiteral("\r") } };
    for (const Sample& sample : samples) {
        const QString line = QString::fromUtf8(sample.line);
        for (const auto& [endName, end] : ends) {
            QTest::addRow("%s %s short %s", sample.encoding, sample.language, endName)
                << QString::fromLatin1(sample.encoding) << line + end << QString::fromUtf8(sample.edit);
            QTest::addRow("%s %s long %s", sample.encoding, sample.language, endName)
                << QString::fromLatin1(sample.encoding) << longText(line, end) << QString::fromUtf8(sample.edit);
        }
    }
}

// The name of the encoding found is not compared. Different encodings can read the same bytes
// alike, as ISO-8859-1 and Windows-1252 do for accented letters, so what counts is that the text
// is right and that it can be saved again.
void EncodingTest::everyEncodingIsFoundAndWrittenBackAsItWas()
{
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    QFETCH(QString, edit);
    const QByteArray name = encoding.toLatin1();
    const QByteArray bytes = encoded(name.constData(), text);

    const EncodingDetector::Detection found = EncodingDetector::detect(bytes);
    QCOMPARE(found.outcome, EncodingDetector::Outcome::Text);
    QCOMPARE(found.decoded.text, text);
    QVERIFY(!found.decoded.encoding.hasByteOrderMark());

    const TextCodec codec(found.decoded.encoding);
    const TextCodec::Encoded same = codec.encode(found.decoded.text);
    QVERIFY(!same.unrepresentable);
    QCOMPARE(same.bytes, bytes);
    // Text added after opening puts the found encoding to a harder test: one that merely happened
    // to fit the original bytes may lack these characters or write them differently.
    const TextCodec::Encoded edited = codec.encode(found.decoded.text + edit);
    QVERIFY(!edited.unrepresentable);
    // The bytes already in the file must stay as they were, with only those of the addition after
    // them.
    QCOMPARE(edited.bytes, bytes + encoded(name.constData(), edit));
}

void EncodingTest::byteOrderMarkIsFoundAndKept_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("mark");
    const QString text = QStringLiteral("Gr\u00FC\u00DFe \u65E5\u672C ") + QString::fromUcs4(U"\U0001F600", 1) + QStringLiteral("\r\nend");
    QTest::addRow("UTF-8") << QByteArray("UTF-8") << QByteArray("\xEF\xBB\xBF");
    QTest::addRow("UTF-16 LE") << QByteArray("UTF-16LE") << QByteArray("\xFF\xFE");
    QTest::addRow("UTF-16 BE") << QByteArray("UTF-16BE") << QByteArray("\xFE\xFF");
    // The length is needed because a QByteArray made from a plain literal ends at the first NUL.
    // This mark would shrink to FF FE, which is the UTF-16 LE mark, and the one in the next row
    // would be empty.
    QTest::addRow("UTF-32 LE") << QByteArray("UTF-32LE") << QByteArray("\xFF\xFE\x00\x00", 4);
    QTest::addRow("UTF-32 BE") << QByteArray("UTF-32BE") << QByteArray("\x00\x00\xFE\xFF", 4);
}

void EncodingTest::byteOrderMarkIsFoundAndKept()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, mark);
    const QString text = QStringLiteral("Gr\u00FC\u00DFe \u65E5\u672C ") + QString::fromUcs4(U"\U0001F600", 1) + QStringLiteral("\r\nend");
    const QByteArray bytes = mark + encoded(encoding.constData(), text);

    const EncodingDetector::Detection found = EncodingDetector::detect(bytes);
    QCOMPARE(found.outcome, EncodingDetector::Outcome::Text);
    QCOMPARE(found.decoded.text, text);
    // Here the name can be compared, because the mark settles which encoding it is.
    QCOMPARE(found.decoded.encoding.name(), encoding);
    QVERIFY(found.decoded.encoding.hasByteOrderMark());
    QCOMPARE(TextCodec(found.decoded.encoding).encode(text).bytes, bytes);
    // Without the mark the same encoding writes no mark.
    QCOMPARE(TextCodec(found.decoded.encoding.withByteOrderMark(false)).encode(text).bytes, bytes.sliced(mark.size()));
}

void EncodingTest::shortFilesAreNotReadAsMojibake_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // With so few bytes there is hardly anything to guess from. The accented letters have the same
    // byte in ISO-8859-1 and Windows-1252, and the rows fix Windows-1252 as the one shown.
    QTest::addRow("Men\u00FC in Latin-1, five bytes") << QByteArray("Men\xFC\n") << QStringLiteral("Men\u00FC\n") << QStringLiteral("Windows-1252");
    QTest::addRow("Men\u00FC without a line end") << QByteArray("Men\xFC") << QStringLiteral("Men\u00FC") << QStringLiteral("Windows-1252");
    QTest::addRow("caf\u00E9") << QByteArray("caf\xE9") << QStringLiteral("caf\u00E9") << QStringLiteral("Windows-1252");
    QTest::addRow("\u00E9t\u00E9") << QByteArray("\xE9t\xE9") << QStringLiteral("\u00E9t\u00E9") << QStringLiteral("Windows-1252");
    QTest::addRow("one letter") << QByteArray("\xE9") << QStringLiteral("\u00E9") << QStringLiteral("Windows-1252");
    QTest::addRow("Gr\u00FC\u00DF Gott") << QByteArray("Gr\xFC\xDF Gott, sch\xF6n\n") << QStringLiteral("Gr\u00FC\u00DF Gott, sch\u00F6n\n")
                                        << QStringLiteral("Windows-1252");
    // 0x80 tells the two apart: it is the euro sign in Windows-1252 but a control character in
    // ISO-8859-1.
    QTest::addRow("euro sign in Windows-1252") << QByteArray("5 \x80") << QStringLiteral("5 \u20AC") << QStringLiteral("Windows-1252");
    QTest::addRow("pure ASCII stays UTF-8") << QByteArray("plain\n") << QStringLiteral("plain\n") << QStringLiteral("UTF-8");
    QTest::addRow("empty stays UTF-8") << QByteArray() << QString() << QStringLiteral("UTF-8");
}

void EncodingTest::shortFilesAreNotReadAsMojibake()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    const EncodingDetector::Detection found = EncodingDetector::detect(bytes);
    QCOMPARE(found.outcome, EncodingDetector::Outcome::Text);
    QCOMPARE(found.decoded.text, text);
    QCOMPARE(found.decoded.encoding.displayName(), shown);
    // For the empty row this also shows that saving adds nothing, not even a mark.
    QCOMPARE(TextCodec(found.decoded.encoding).encode(text).bytes, bytes);
}

void EncodingTest::nulBytesOutsideUtf16AndUtf32AreBinary_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("encoding");
    // The outcomes travel through the table as int. Binary rows leave the encoding empty, since
    // the test compares it only for text.
    const auto binary = int(EncodingDetector::Outcome::Binary);
    const auto text = int(EncodingDetector::Outcome::Text);
    QTest::addRow("one NUL in text") << QByteArray("a\0b", 3) << binary << QByteArray();
    // The literal is split after \x7F because E is a hexadecimal digit and would otherwise be
    // taken as part of the escape.
    QTest::addRow("ELF header") << QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20) << binary << QByteArray();
    QTest::addRow("PNG signature") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << binary << QByteArray();
    QTest::addRow("NUL in Latin-1 text") << QByteArray("Men\xFC\0", 5) << binary << QByteArray();
    // Nine characters in 18 bytes with each zero at an odd offset, the high half of a
    // little-endian unit. The next row has them at even offsets, which makes it big-endian.
    QTest::addRow("UTF-16 LE without a mark") << QByteArray("h\0i\0 \0t\0h\0e\0r\0e\0\n\0", 18) << text << QByteArray("UTF-16LE");
    QTest::addRow("UTF-16 BE without a mark") << QByteArray("\0h\0i\0 \0t\0h\0e\0r\0e\0\n", 18) << text << QByteArray("UTF-16BE");
    // 65E5 and 672C have no zero byte in either half, so the pattern of zeros says nothing and the
    // mark alone shows that this is UTF-16.
    QTest::addRow("UTF-16 LE with a mark and letters beyond Latin-1") << QByteArray("\xFF\xFE\xE5\x65\x2C\x67", 6) << text << QByteArray("UTF-16LE");
    // The zeros are at offsets 0, 2, 3, 5, 6 and 8, both even and odd, so they fit neither byte
    // order. The ninth byte is the literal's own closing NUL.
    QTest::addRow("zeros on both sides") << QByteArray("\0a\0\0b\0\0c", 9) << binary << QByteArray();
}

void EncodingTest::nulBytesOutsideUtf16AndUtf32AreBinary()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, outcome);
    QFETCH(QByteArray, encoding);
    const EncodingDetector::Detection found = EncodingDetector::detect(bytes);
    QCOMPARE(int(found.outcome), outcome);
    if (found.outcome == EncodingDetector::Outcome::Text) {
        QCOMPARE(found.decoded.encoding.name(), encoding);
        QCOMPARE(TextCodec(found.decoded.encoding).encode(found.decoded.text).bytes, bytes);
    }
}

void EncodingTest::theSampleStartsWhereTheTextStopsBeingAscii()
{
    // Five megabytes of ASCII, then Russian: a sample from the start would see nothing but ASCII.
    const QString russian = QString::fromUtf8(samples[5].line);
    // 5 << 20 is 5,242,880 letters, so with the line end 5,242,881 ASCII bytes come before the
    // first Russian one. The Russian line is taken by its index, so reordering the samples would
    // change what is tested here.
    const QString text = QString(5 << 20, QLatin1Char('x')) + QLatin1Char('\n') + longText(russian, QStringLiteral("\n"));
    const QByteArray bytes = encoded("windows-1251", text);
    // guess() spells the name in capitals, while the encoding that detect() returns has it in
    // lower case; both spellings are expected.
    QCOMPARE(EncodingDetector::guess(bytes), QByteArray("WINDOWS-1251"));
    const EncodingDetector::Detection found = EncodingDetector::detect(bytes);
    QCOMPARE(found.decoded.encoding.name(), QByteArray("windows-1251"));
    // A plain comparison keeps a failure from formatting two texts of over five million
    // characters.
    QVERIFY(found.decoded.text == text);
}

void EncodingTest::charactersTheEncodingCannotHoldAreNamed_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<uint>("character");
    QTest::addRow("euro sign in ISO-8859-1") << QByteArray("ISO-8859-1") << QStringLiteral("5 \u20AC") << 2 << 0x20ACu;
    QTest::addRow("Japanese in Windows-1252") << QByteArray("windows-1252") << QStringLiteral("ok \u65E5\u672C") << 3 << 0x65E5u;
    QTest::addRow("Latin letter in KOI8-R") << QByteArray("KOI8-R") << QStringLiteral("\u0414\u00E9") << 1 << 0xE9u;
    QTest::addRow("emoji in Shift_JIS") << QByteArray("Shift_JIS") << QStringLiteral("\u65E5") + QString::fromUcs4(U"\U0001F600", 1) << 1 << 0x1F600u;
    QTest::addRow("Hangul in Big5") << QByteArray("Big5") << QStringLiteral("\u4E2D\uD55C") << 1 << 0xD55Cu;
    QTest::addRow("emoji in Windows-1250 after a surrogate pair") << QByteArray("windows-1250") << QString::fromUcs4(U"a\U0001F600", 2) << 1 << 0x1F600u;
}

void EncodingTest::charactersTheEncodingCannotHoldAreNamed()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(uint, character);
    const TextCodec::Encoded result = TextCodec(encodingNamed(encoding.constData())).encode(text);
    // Has to come before the next lines, which read through the optional.
    QVERIFY(result.unrepresentable);
    QCOMPARE(result.unrepresentable->position, position);
    QCOMPARE(uint(result.unrepresentable->character), character);
    // A failed conversion hands back no bytes at all, so a caller cannot take the part before the
    // bad character for the whole text.
    QVERIFY(result.bytes.isEmpty());
}

void EncodingTest::bytesThatAreNotTextInTheEncodingAreRefused_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    // 82 A0 is one complete character; the last 82 starts another whose second byte is missing.
    QTest::addRow("Shift_JIS cut off") << QByteArray("Shift_JIS") << QByteArray("\x82\xA0\x82");
    // The second byte of a Shift_JIS pair is 0x40 or higher, so a space cannot complete it.
    QTest::addRow("Shift_JIS bad trail byte") << QByteArray("Shift_JIS") << QByteArray("\x82\x20");
    QTest::addRow("EUC-KR lone lead byte") << QByteArray("EUC-KR") << QByteArray("a\xB0");
    // In UTF-8 0xE9 starts a sequence of three bytes, and nothing follows it. detect() reads these
    // same bytes as Windows-1252, but decodeAs must keep to the encoding it is given.
    QTest::addRow("UTF-8 as UTF-8 with a bad byte") << QByteArray("UTF-8") << QByteArray("caf\xE9");
    // The first two bytes make one unit and the third is half of another.
    QTest::addRow("UTF-16 odd length") << QByteArray("UTF-16LE") << QByteArray("a\0b", 3);
    QTest::addRow("byte ISO-8859-7 does not define") << QByteArray("ISO-8859-7") << QByteArray("\xAE");
    // Windows-1252 has a place for NUL, so this row is about what counts as text and not about a
    // malformed sequence.
    QTest::addRow("NUL in Windows-1252") << QByteArray("windows-1252") << QByteArray("a\0", 2);
}

void EncodingTest::bytesThatAreNotTextInTheEncodingAreRefused()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, bytes);
    QVERIFY(!EncodingDetector::decodeAs(bytes, encodingNamed(encoding.constData())));
}

void EncodingTest::decodingAsAnEncodingTakesItsOwnMarkOnly()
{
    const QByteArray bytes("\xFF\xFEh\0i\0", 6);
    const std::optional<DecodedText> wide = EncodingDetector::decodeAs(bytes, encodingNamed("UTF-16LE"));
    QVERIFY(wide);
    // The mark is taken off the text and remembered in the encoding: six bytes less the two of the
    // mark leave two characters.
    QCOMPARE(wide->text, QStringLiteral("hi"));
    QVERIFY(wide->encoding.hasByteOrderMark());
    // Read in another encoding, the mark is text like the rest and stays in the saved bytes.
    const std::optional<DecodedText> latin = EncodingDetector::decodeAs(bytes, TextEncoding::latin1(), true);
    // These bytes hold two NULs, which the Windows-1252 row of the test before shows to be refused
    // when decodeAs is called without its third argument.
    QVERIFY(latin);
    // Latin-1 gives one character for each byte: two for the mark, then h, NUL, i and NUL.
    QCOMPARE(latin->text.size(), 6);
    QVERIFY(!latin->encoding.hasByteOrderMark());
    QCOMPARE(TextCodec(latin->encoding).encode(latin->text).bytes, bytes);
}

void EncodingTest::namesAreShownAsPeopleKnowThem_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QString>("shown");
    // The name is given in lower case and shown in the usual spelling, so the lookup must not
    // depend on case.
    QTest::addRow("UTF-8") << QByteArray("utf-8") << false << QStringLiteral("UTF-8");
    QTest::addRow("UTF-8 with BOM") << QByteArray("UTF-8") << true << QStringLiteral("UTF-8 with BOM");
    QTest::addRow("UTF-16 LE with BOM") << QByteArray("UTF-16LE") << true << QStringLiteral("UTF-16 LE with BOM");
    QTest::addRow("UTF-32 BE") << QByteArray("utf-32be") << false << QStringLiteral("UTF-32 BE");
    QTest::addRow("Windows-1252 by an alias") << QByteArray("cp1252") << false << QStringLiteral("Windows-1252");
    QTest::addRow("Latin-1 by its short name") << QByteArray("latin1") << false << QStringLiteral("ISO-8859-1");
    // A mark is asked for, but KOI8-R has none, so the request is dropped and the shown name says
    // nothing of it.
    QTest::addRow("no mark outside Unicode") << QByteArray("KOI8-R") << true << QStringLiteral("KOI8-R");
    QTest::addRow("Shift_JIS") << QByteArray("SHIFT_JIS") << false << QStringLiteral("Shift_JIS");
}

void EncodingTest::namesAreShownAsPeopleKnowThem()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, mark);
    QFETCH(QString, shown);
    QCOMPARE(encodingNamed(name.constData(), mark).displayName(), shown);
}

void EncodingTest::everyOfferedEncodingConverts()
{
    // An unknown name must give an empty result rather than some default; encodingNamed relies on
    // that to notice a misspelt name.
    QVERIFY(!TextEncoding::fromName("no-such-encoding"));
    const QList<TextEncoding>& offered = TextEncoding::offered();
    // The order of the list matters as well: UTF-8 has to come first.
    QCOMPARE(offered.front(), TextEncoding::utf8());
    for (const char* name : { "windows-1250", "windows-1251", "windows-1252", "ISO-8859-1", "ISO-8859-2", "ISO-8859-15", "KOI8-R",
                              "Shift_JIS", "EUC-JP", "GB18030", "Big5", "EUC-KR" })
        QVERIFY2(offered.contains(encodingNamed(name)), name);
    for (const TextEncoding& encoding : offered) {
        const TextCodec codec(encoding);
        // Being on the list is not enough; this machine must also have a converter for the
        // encoding.
        QVERIFY2(codec.isAvailable(), encoding.name().constData());
        const TextCodec::Encoded ascii = codec.encode(QStringLiteral("plain 123\n"));
        QVERIFY(!ascii.unrepresentable);
        QCOMPARE(EncodingDetector::decodeAs(ascii.bytes, encoding)->text, QStringLiteral("plain 123\n"));
    }
}

void EncodingTest::whateverIsReadAsTextIsWrittenBackAsTheSameBytes_data()
{
    QTest::addColumn<QList<QByteArray>>("inputs");
    // Every sample cut at every byte: the cut ends in the middle of a sequence as often as not.
    QList<QByteArray> cuts;
    for (const Sample& sample : samples) {
        const QByteArray whole = encoded(sample.encoding, QString::fromUtf8(sample.line) + QStringLiteral("\r\n"));
        // The range includes both ends: size 0 gives the empty file and the last size the whole
        // line with its line end.
        for (qsizetype size = 0; size <= whole.size(); ++size)
            cuts.append(whole.left(size));
        // And with every mark before it, which makes most of them invalid.
        for (const QByteArray& mark : { QByteArray("\xEF\xBB\xBF"), QByteArray("\xFF\xFE"), QByteArray("\xFE\xFF") })
            cuts.append(mark + whole);
    }
    QTest::newRow("samples cut at every byte") << cuts;

    // Random bytes of three kinds, from a fixed seed so that a failure comes back.
    quint32 state = 20261225;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    QList<QByteArray> ascii;
    QList<QByteArray> anything;
    QList<QByteArray> pairs;
    for (int i = 0; i < 1500; ++i) {
        // Sizes run from 0 to 199, so empty inputs can occur here too.
        const int size = int(next() % 200);
        // a is text-like, b takes any byte from 1 to 255, and c alternates a lead byte from 0x81
        // to 0xFE with a second byte from 0x40 to 0xFE. An odd size leaves c with a lead byte
        // alone at the end.
        QByteArray a, b, c;
        for (int k = 0; k < size; ++k) {
            // One number serves all three arrays. Its lowest three bits decide between a letter
            // and a high byte, about one in eight, and the bits above them choose the value, so
            // the two choices do not share bits.
            const quint32 r = next();
            // Mostly ASCII letters with a byte above 0x7F now and then, as real text has.
            a += r % 8 == 0 ? char(0x80 + (r >> 3) % 0x80) : char('a' + (r >> 3) % 26);
            b += char(1 + (r >> 3) % 255);
            // Lead and trail bytes of the East Asian encodings.
            c += char(k % 2 == 0 ? 0x81 + (r >> 3) % 0x7E : 0x40 + (r >> 3) % 0xBF);
        }
        ascii.append(a);
        anything.append(b);
        pairs.append(c);
    }
    QTest::newRow("mostly ASCII") << ascii;
    QTest::newRow("any byte but NUL") << anything;
    QTest::newRow("lead and trail bytes") << pairs;
}

void EncodingTest::whateverIsReadAsTextIsWrittenBackAsTheSameBytes()
{
    QFETCH(QList<QByteArray>, inputs);
    for (const QByteArray& bytes : inputs) {
        const EncodingDetector::Detection found = EncodingDetector::detect(bytes);
        // Random bytes may well be judged not to be text. The promise covers only what is read as
        // text, so those inputs are passed over.
        if (found.outcome != EncodingDetector::Outcome::Text)
            continue;
        const TextCodec::Encoded back = TextCodec(found.decoded.encoding).encode(found.decoded.text);
        // A row holds many inputs and stops at the first failure, so the message gives the bytes
        // in hexadecimal to show which one it was.
        QVERIFY2(!back.unrepresentable && back.bytes == bytes,
                 qPrintable(QStringLiteral("%1 read as %2 came back as %3")
                                .arg(QLatin1String(bytes.toHex(' ')), found.decoded.encoding.displayName(), QLatin1String(back.bytes.toHex(' ')))));
        // Read again in the encoding found, the bytes give the same text.
        const std::optional<DecodedText> again = EncodingDetector::decodeAs(bytes, found.decoded.encoding);
        QVERIFY(again);
        // Opening a file by detection and reopening it in the encoding found must not show
        // different texts.
        QCOMPARE(again->text, found.decoded.text);
    }
}

// Supplies the program's entry point for the class. The moc file is included after it because a
// Q_OBJECT class defined in a source file needs its generated code in the same translation unit.
ORVEL_TEST_MAIN(EncodingTest)
#include "tst_encoding.moc"
