// SPDX-License-Identifier: GPL-3.0-or-later
// uchardet is opened the first time a file's encoding must be guessed: a process that has read
// only UTF-8, marked or plain ASCII text has none of it mapped, the first guess loads it and finds
// the encoding, and without it the encoding comes from the rules after the guess, saying why.
// This test links nothing that pulls uchardet in itself, so its process sees what the program's sees.
#include "platform/encoding/Chardet.h"
#include "platform/encoding/EncodingDetector.h"
#include "platform/encoding/TextEncoding.h"

#include "support/EncodingSamples.h"
#include "support/QtTestMain.h"
#include "support/UnusableLibrary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>


#include <clocale>
#include <cstring>

using namespace platform;

namespace {

bool uchardetIsMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libuchardet.so");
}

// The samples whose encoding only a guess tells: a long text of the sample's line.
QByteArray sampleIn(const char* encoding)
{
    for (const testing_support::Sample& sample : testing_support::samples) {
        if (std::strcmp(sample.encoding, encoding) == 0)
            return testing_support::encodedIn(encoding, testing_support::longText(QString::fromUtf8(sample.line), QStringLiteral("\n")));
    }
    qFatal("no sample in %s", encoding);
}

} // namespace

class ChardetTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The rules after the guess start with the locale's encoding: a UTF-8 locale has none to offer.
        QVERIFY(std::setlocale(LC_CTYPE, "C.UTF-8"));
    }

    void cleanup() { qunsetenv("ORVEL_UCHARDET_LIBRARY"); }

    // Without a usable uchardet, detection still reads every file, by the rules after the guess
    // (the locale's encoding, Windows-1252, ISO-8859-1), and says why it made no guess.
    void withoutUchardetTheRulesAfterTheGuessDecide_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << QStringLiteral("missing/libuchardet.so.0") << QStringLiteral("No such file");
        QTest::newRow("not a library") << QStringLiteral("garbage.so") << QStringLiteral("garbage.so");
        QTest::newRow("another library") << QStringLiteral("<qt>") << QStringLiteral("it is not uchardet");
    }

    void withoutUchardetTheRulesAfterTheGuessDecide()
    {
        QFETCH(QString, library);
        QFETCH(QString, why);
        const QString path = testing_support::unusableLibraryPath(dir_, library);
        QVERIFY(!path.isEmpty());
        qputenv("ORVEL_UCHARDET_LIBRARY", QFile::encodeName(path));

        QString error;
        QVERIFY(!Chardet::open(&error));
        QVERIFY2(error.startsWith(QStringLiteral("the encoding detector '%1' cannot be loaded: ").arg(path)), qPrintable(error));
        QVERIFY2(error.contains(why), qPrintable(error));
        QVERIFY2(!error.contains(QLatin1Char('\n')), qPrintable(error));

        // Windows-1252 comes out as it does with a guess; Japanese is read as the last rules
        // say, every byte kept, so that the user can reopen it in its encoding.
        const std::pair<const char*, const char*> cases[] = { { "windows-1252", "windows-1252" }, { "Shift_JIS", nullptr } };
        for (const auto& [sample, expected] : cases) {
            const QByteArray bytes = sampleIn(sample);
            const QByteArray copy = bytes;
            const EncodingDetector::Detection found = EncodingDetector::detect(bytes);
            QCOMPARE(found.outcome, EncodingDetector::Outcome::Text);
            QCOMPARE(found.unguessed, error);
            if (expected)
                QCOMPARE(found.decoded.encoding.name(), QByteArray(expected));
            else
                QVERIFY2(found.decoded.encoding.name() == "windows-1252" || found.decoded.encoding.name() == "ISO-8859-1", found.decoded.encoding.name().constData());
            const std::optional<DecodedText> again = EncodingDetector::decodeAs(bytes, found.decoded.encoding);
            QVERIFY(again);
            QCOMPARE(found.decoded.text, again->text);
            QCOMPARE(bytes, copy);
        }
        // A file that needs no guess says nothing of it.
        QVERIFY(EncodingDetector::detect(QByteArrayLiteral("plain\n")).unguessed.isEmpty());
        QVERIFY(!uchardetIsMapped());
    }
    // Text whose encoding the bytes themselves say is read without loading uchardet; the first
    // file that needs a guess loads it. A failed open before it (uchardet was missing then) is
    // tried again.
    void onlyAGuessLoadsUchardet()
    {
        QVERIFY(!uchardetIsMapped());
        const QByteArray known[] = {
            QByteArrayLiteral("plain ASCII\n"),
            QStringLiteral("Gr\u00FC\u00DFe, d\u00E9j\u00E0 vu\n").toUtf8(),
            QByteArrayLiteral("\xFF\xFEh\0i\0"),
            QByteArrayLiteral("h\0i\0 \0t\0h\0e\0r\0e\0"),
            QByteArrayLiteral("\x7F" "ELF\0\0\0\x01\x02"),
        };
        for (const QByteArray& bytes : known)
            EncodingDetector::detect(bytes);
        QVERIFY(!uchardetIsMapped());

        qputenv("ORVEL_UCHARDET_LIBRARY", QFile::encodeName(dir_.filePath(QStringLiteral("gone.so.0"))));
        QVERIFY(!EncodingDetector::detect(sampleIn("Shift_JIS")).unguessed.isEmpty());
        qunsetenv("ORVEL_UCHARDET_LIBRARY");
        const EncodingDetector::Detection found = EncodingDetector::detect(sampleIn("Shift_JIS"));
        QVERIFY(uchardetIsMapped());
        QCOMPARE(found.decoded.encoding.name(), QByteArray("Shift_JIS"));
        QVERIFY(found.unguessed.isEmpty());
    }

    void guessesFindTheEncoding_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("windows-1252") << QByteArrayLiteral("windows-1252");
        QTest::newRow("ISO-8859-1") << QByteArrayLiteral("ISO-8859-1");
        QTest::newRow("Shift_JIS") << QByteArrayLiteral("Shift_JIS");
        QTest::newRow("windows-1251") << QByteArrayLiteral("windows-1251");
    }

    void guessesFindTheEncoding()
    {
        QFETCH(QByteArray, encoding);
        const QByteArray bytes = sampleIn(encoding.constData());
        const EncodingDetector::Detection found = EncodingDetector::detect(bytes);
        QCOMPARE(found.outcome, EncodingDetector::Outcome::Text);
        // Latin-1 text that Windows-1252 reads the same is shown as the desktop's usual one.
        const QByteArray expected = encoding == "ISO-8859-1" ? QByteArrayLiteral("windows-1252") : encoding;
        QCOMPARE(found.decoded.encoding.name(), expected);
        QCOMPARE(found.decoded.text, EncodingDetector::decodeAs(bytes, found.decoded.encoding)->text);
        QVERIFY(found.unguessed.isEmpty());
    }

};

ORVEL_TEST_MAIN(ChardetTest)
#include "tst_chardet.moc"
