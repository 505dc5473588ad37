// SPDX-License-Identifier: GPL-3.0-or-later
// How a file's bytes are recognised, read and written back in its own encoding.
#include "platform/encoding/EncodingDetector.h"
#include "platform/encoding/TextCodec.h"
#include "platform/encoding/TextEncoding.h"

#include <QStringEncoder>
#include <QTest>

using namespace platform;

namespace {

struct Sample {
    const char* encoding;
    const char* language;
    const char* line; // UTF-8
    const char* edit; // UTF-8: what the user types at the end
};

// One line in each encoding's own language, with the letters that tell it from its neighbours.
const Sample samples[] = {
    { "windows-1252", "French", "\xC3\x87" "a co\xC3\xBBte 5 \xE2\x82\xAC \xE2\x80\x94 na\xC3\xAF" "ve d\xC3\xA9j\xC3\xA0 vu, Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln.", " Voil\xC3\xA0 \xE2\x80\x9C" "fin\xE2\x80\x9D" },
    { "ISO-8859-1", "Spanish", "El ni\xC3\xB1o comi\xC3\xB3 jam\xC3\xB3n con el se\xC3\xB1or P\xC3\xA9rez, \xC2\xBFverdad? \xC2\xA1S\xC3\xAD!", " Adi\xC3\xB3s, se\xC3\xB1ora." },
    { "ISO-8859-15", "French", "L'\xC5\x93uvre co\xC3\xBBte 20 \xE2\x82\xAC \xC3\xA0 N\xC3\xAEmes, dit Zo\xC3\xAB.", " \xC5\x92uf \xC3\xA0 2 \xE2\x82\xAC." },
    { "windows-1250", "Polish", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84. Pchn\xC4\x85\xC4\x87 w t\xC4\x99 \xC5\x82\xC3\xB3" "d\xC5\xBA je\xC5\xBC" "a lub o\xC5\x9Bm skrzy\xC5\x84 fig.", " \xC5\x9Awi\xC4\x99ty \xC5\xBAr\xC3\xB3" "d\xC5\x82o." },
    { "ISO-8859-2", "Czech", "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88 \xC3\xBAp\xC4\x9Bl \xC4\x8F\xC3\xA1" "belsk\xC3\xA9 \xC3\xB3" "dy.", " \xC5\x98" "e\xC5\x99icha." },
    { "windows-1251", "Russian", "\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB6\xD0\xB5 \xD0\xB5\xD1\x89\xD1\x91 \xD1\x8D\xD1\x82\xD0\xB8\xD1\x85 \xD0\xBC\xD1\x8F\xD0\xB3\xD0\xBA\xD0\xB8\xD1\x85 \xD1\x84\xD1\x80\xD0\xB0\xD0\xBD\xD1\x86\xD1\x83\xD0\xB7\xD1\x81\xD0\xBA\xD0\xB8\xD1\x85 \xD0\xB1\xD1\x83\xD0\xBB\xD0\xBE\xD0\xBA, \xD0\xB4\xD0\xB0 \xD0\xB2\xD1\x8B\xD0\xBF\xD0\xB5\xD0\xB9 \xD1\x87\xD0\xB0\xD1\x8E.", " \xD0\x9A\xD0\xBE\xD0\xBD\xD0\xB5\xD1\x86." },
    { "KOI8-R", "Russian", "\xD0\x92 \xD1\x87\xD0\xB0\xD1\x89\xD0\xB0\xD1\x85 \xD1\x8E\xD0\xB3\xD0\xB0 \xD0\xB6\xD0\xB8\xD0\xBB \xD0\xB1\xD1\x8B \xD1\x86\xD0\xB8\xD1\x82\xD1\x80\xD1\x83\xD1\x81? \xD0\x94\xD0\xB0, \xD0\xBD\xD0\xBE \xD1\x84\xD0\xB0\xD0\xBB\xD1\x8C\xD1\x88\xD0\xB8\xD0\xB2\xD1\x8B\xD0\xB9 \xD1\x8D\xD0\xBA\xD0\xB7\xD0\xB5\xD0\xBC\xD0\xBF\xD0\xBB\xD1\x8F\xD1\x80!", " \xD0\x95\xD1\x89\xD1\x91." },
    { "Shift_JIS", "Japanese", "\xE3\x81\x84\xE3\x82\x8D\xE3\x81\xAF\xE3\x81\xAB\xE3\x81\xBB\xE3\x81\xB8\xE3\x81\xA8 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82", "\xE7\xB5\x82\xE3\x82\x8F\xE3\x82\x8A" },
    { "EUC-JP", "Japanese", "\xE7\xA7\x81\xE3\x81\xAF\xE3\x82\xAC\xE3\x83\xA9\xE3\x82\xB9\xE3\x82\x92\xE9\xA3\x9F\xE3\x81\xB9\xE3\x82\x89\xE3\x82\x8C\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82\xE3\x81\x9D\xE3\x82\x8C\xE3\x81\xAF\xE7\xA7\x81\xE3\x82\x92\xE5\x82\xB7\xE3\x81\xA4\xE3\x81\x91\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93\xE3\x80\x82", "\xE4\xBB\xA5\xE4\xB8\x8A" },
    { "GB18030", "Chinese (simplified)", "\xE6\x88\x91\xE8\x83\xBD\xE5\x90\x9E\xE4\xB8\x8B\xE7\x8E\xBB\xE7\x92\x83\xE8\x80\x8C\xE4\xB8\x8D\xE4\xBC\xA4\xE8\xBA\xAB\xE4\xBD\x93\xE3\x80\x82\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE6\x9C\xAC\xE7\x9A\x84\xE7\xBC\x96\xE7\xA0\x81\xE6\xB5\x8B\xE8\xAF\x95\xE3\x80\x82", "\xE5\xAE\x8C\xE3\x80\x82" },
    { "Big5", "Chinese (traditional)", "\xE6\x88\x91\xE8\x83\xBD\xE5\x90\x9E\xE4\xB8\x8B\xE7\x8E\xBB\xE7\x92\x83\xE8\x80\x8C\xE4\xB8\x8D\xE5\x82\xB7\xE8\xBA\xAB\xE9\xAB\x94\xE3\x80\x82\xE7\xB9\x81\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87\xE7\x9A\x84\xE7\xB7\xA8\xE7\xA2\xBC\xE6\xB8\xAC\xE8\xA9\xA6\xE3\x80\x82", "\xE5\xAE\x8C\xE3\x80\x82" },
    { "EUC-KR", "Korean", "\xEB\x8B\xA4\xEB\x9E\x8C\xEC\xA5\x90 \xED\x97\x8C \xEC\xB3\x87\xEB\xB0\x94\xED\x80\xB4\xEC\x97\x90 \xED\x83\x80\xEA\xB3\xA0\xED\x8C\x8C. \xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xED\x85\x8D\xEC\x8A\xA4\xED\x8A\xB8\xEC\x9E\x85\xEB\x8B\x88\xEB\x8B\xA4.", " \xEB\x81\x9D." },
};

QByteArray encoded(const char* encoding, const QString& text)
{
    QStringEncoder encoder(encoding);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        qFatal("the sample cannot be written in %s", encoding);
    return bytes;
}

// A long text: the line over and over with numbered lines between, as in a real document.
QString longText(const QString& line, const QString& end)
{
    QString text;
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("%1. ").arg(i) + line + end;
    return text;
}

TextEncoding encodingNamed(const char* name, bool mark = false)
{
    const std::optional<TextEncoding> encoding = TextEncoding::fromName(name, mark);
    if (!encoding)
        qFatal("Qt does not know %s", name);
    return *encoding;
}

} // namespace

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
};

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
    const TextCodec::Encoded edited = codec.encode(found.decoded.text + edit);
    QVERIFY(!edited.unrepresentable);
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
    QTest::addRow("Men\u00FC in Latin-1, five bytes") << QByteArray("Men\xFC\n") << QStringLiteral("Men\u00FC\n") << QStringLiteral("Windows-1252");
    QTest::addRow("Men\u00FC without a line end") << QByteArray("Men\xFC") << QStringLiteral("Men\u00FC") << QStringLiteral("Windows-1252");
    QTest::addRow("caf\u00E9") << QByteArray("caf\xE9") << QStringLiteral("caf\u00E9") << QStringLiteral("Windows-1252");
    QTest::addRow("\u00E9t\u00E9") << QByteArray("\xE9t\xE9") << QStringLiteral("\u00E9t\u00E9") << QStringLiteral("Windows-1252");
    QTest::addRow("one letter") << QByteArray("\xE9") << QStringLiteral("\u00E9") << QStringLiteral("Windows-1252");
    QTest::addRow("Gr\u00FC\u00DF Gott") << QByteArray("Gr\xFC\xDF Gott, sch\xF6n\n") << QStringLiteral("Gr\u00FC\u00DF Gott, sch\u00F6n\n")
                                        << QStringLiteral("Windows-1252");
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
    QCOMPARE(TextCodec(found.decoded.encoding).encode(text).bytes, bytes);
}

void EncodingTest::nulBytesOutsideUtf16AndUtf32AreBinary_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("encoding");
    const auto binary = int(EncodingDetector::Outcome::Binary);
    const auto text = int(EncodingDetector::Outcome::Text);
    QTest::addRow("one NUL in text") << QByteArray("a\0b", 3) << binary << QByteArray();
    QTest::addRow("ELF header") << QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20) << binary << QByteArray();
    QTest::addRow("PNG signature") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << binary << QByteArray();
    QTest::addRow("NUL in Latin-1 text") << QByteArray("Men\xFC\0", 5) << binary << QByteArray();
    QTest::addRow("UTF-16 LE without a mark") << QByteArray("h\0i\0 \0t\0h\0e\0r\0e\0\n\0", 18) << text << QByteArray("UTF-16LE");
    QTest::addRow("UTF-16 BE without a mark") << QByteArray("\0h\0i\0 \0t\0h\0e\0r\0e\0\n", 18) << text << QByteArray("UTF-16BE");
    QTest::addRow("UTF-16 LE with a mark and letters beyond Latin-1") << QByteArray("\xFF\xFE\xE5\x65\x2C\x67", 6) << text << QByteArray("UTF-16LE");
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
    const QString text = QString(5 << 20, QLatin1Char('x')) + QLatin1Char('\n') + longText(russian, QStringLiteral("\n"));
    const QByteArray bytes = encoded("windows-1251", text);
    QCOMPARE(EncodingDetector::guess(bytes), QByteArray("WINDOWS-1251"));
    const EncodingDetector::Detection found = EncodingDetector::detect(bytes);
    QCOMPARE(found.decoded.encoding.name(), QByteArray("windows-1251"));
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
    QVERIFY(result.unrepresentable);
    QCOMPARE(result.unrepresentable->position, position);
    QCOMPARE(uint(result.unrepresentable->character), character);
    QVERIFY(result.bytes.isEmpty());
}

void EncodingTest::bytesThatAreNotTextInTheEncodingAreRefused_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("Shift_JIS cut off") << QByteArray("Shift_JIS") << QByteArray("\x82\xA0\x82");
    QTest::addRow("Shift_JIS bad trail byte") << QByteArray("Shift_JIS") << QByteArray("\x82\x20");
    QTest::addRow("EUC-KR lone lead byte") << QByteArray("EUC-KR") << QByteArray("a\xB0");
    QTest::addRow("UTF-8 as UTF-8 with a bad byte") << QByteArray("UTF-8") << QByteArray("caf\xE9");
    QTest::addRow("UTF-16 odd length") << QByteArray("UTF-16LE") << QByteArray("a\0b", 3);
    QTest::addRow("byte ISO-8859-7 does not define") << QByteArray("ISO-8859-7") << QByteArray("\xAE");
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
    QCOMPARE(wide->text, QStringLiteral("hi"));
    QVERIFY(wide->encoding.hasByteOrderMark());
    // Read in another encoding, the mark is text like the rest and stays in the saved bytes.
    const std::optional<DecodedText> latin = EncodingDetector::decodeAs(bytes, TextEncoding::latin1(), true);
    QVERIFY(latin);
    QCOMPARE(latin->text.size(), 6);
    QVERIFY(!latin->encoding.hasByteOrderMark());
    QCOMPARE(TextCodec(latin->encoding).encode(latin->text).bytes, bytes);
}

void EncodingTest::namesAreShownAsPeopleKnowThem_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QString>("shown");
    QTest::addRow("UTF-8") << QByteArray("utf-8") << false << QStringLiteral("UTF-8");
    QTest::addRow("UTF-8 with BOM") << QByteArray("UTF-8") << true << QStringLiteral("UTF-8 with BOM");
    QTest::addRow("UTF-16 LE with BOM") << QByteArray("UTF-16LE") << true << QStringLiteral("UTF-16 LE with BOM");
    QTest::addRow("UTF-32 BE") << QByteArray("utf-32be") << false << QStringLiteral("UTF-32 BE");
    QTest::addRow("Windows-1252 by an alias") << QByteArray("cp1252") << false << QStringLiteral("Windows-1252");
    QTest::addRow("Latin-1 by its short name") << QByteArray("latin1") << false << QStringLiteral("ISO-8859-1");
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
    QVERIFY(!TextEncoding::fromName("no-such-encoding"));
    const QList<TextEncoding>& offered = TextEncoding::offered();
    QCOMPARE(offered.front(), TextEncoding::utf8());
    for (const char* name : { "windows-1250", "windows-1251", "windows-1252", "ISO-8859-1", "ISO-8859-2", "ISO-8859-15", "KOI8-R",
                              "Shift_JIS", "EUC-JP", "GB18030", "Big5", "EUC-KR" })
        QVERIFY2(offered.contains(encodingNamed(name)), name);
    for (const TextEncoding& encoding : offered) {
        const TextCodec codec(encoding);
        QVERIFY2(codec.isAvailable(), encoding.name().constData());
        const TextCodec::Encoded ascii = codec.encode(QStringLiteral("plain 123\n"));
        QVERIFY(!ascii.unrepresentable);
        QCOMPARE(EncodingDetector::decodeAs(ascii.bytes, encoding)->text, QStringLiteral("plain 123\n"));
    }
}

QTEST_GUILESS_MAIN(EncodingTest)
#include "tst_encoding.moc"
