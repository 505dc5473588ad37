// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's Word text extraction and character cleaning, through the page.
#include "MenuFixture.h"
#include "WordPackage.h"

#include "support/LaunchedApp.h"
#include "support/QtTestMain.h"
#include "support/TestSupport.h"

#include "platform/errors/Error.h"

#include <QFile>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

using namespace import_tests;
using testing_support::runTask;

namespace {

// Runs the page's task to its end and returns its text. An error thrown by the task comes out of
// this call, which the test of unreadable files relies on.
QString extract(Orvel_2_5::MainOrv1Menu* page, const QString& path)
{
    return runTask(page->ExtractDocxText(platform::StorageFile::fromPath(path)), 30000);
}

// The page returns this sentence as the text when the package has no entry named exactly
// word/document.xml; it is a result, not an exception.
const QString missingPartText = QStringLiteral("Impossible de lire le document (document.xml introuvable).");
const QString word = QStringLiteral("word/document.xml");

using Entries = std::vector<std::pair<QString, QByteArray>>;

// Makes what stands at the path an extraction is tried on, in the test's folder, and returns it.
using Maker = QString (*)(const QTemporaryDir&);

// Calls qVerify() directly because QVERIFY expands to a bare return, which does not compile in a
// function that returns a value. A failed check is therefore recorded, but the function goes on.
// The file is closed, and its bytes written out, when the local is destroyed.
QString writeBytes(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    QFile file(dir.filePath(QLatin1String(name)));
    QTest::qVerify(file.open(QIODevice::WriteOnly), "file.open(QIODevice::WriteOnly)", "", __FILE__, __LINE__);
    file.write(bytes);
    return file.fileName();
}

// Copies the UTF-16 units as they are, with an explicit length, so U+0000 and unpaired surrogates
// reach the test unchanged.
QString q(const std::u16string& s)
{
    return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

} // namespace

// Needed for these types to be columns of a data table. The alias also keeps the comma of
// std::pair out of the macro, which would take it for a second argument.
Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(Maker)

class DocxTextTest : public QObject, private MenuFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }
    // Qt Test calls init() and cleanup() around every data row, not once per test function, so
    // each row has its own set-up and tear-down.
    void init() { setUpMenu(); }
    void cleanup() { tearDownMenu(); }

    void wordTextOfAPackageIsTheTextOfItsRuns_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("text");
        // Tabs, breaks and paragraph ends add nothing: "Hel", "lo" and "Two" give "HelloTwo".
        QTest::newRow("RunsAndParagraphsJoinedWithNothing")
            << Entries { { word, documentXml("<w:p><w:r><w:t>Hel</w:t></w:r><w:r><w:t>lo</w:t></w:r></w:p>"
                                             "<w:p><w:r><w:tab/><w:t>Two</w:t><w:br/></w:r></w:p>") } }
            << QStringLiteral("HelloTwo");
        // Two runs of text hold only two spaces, but just the one marked xml:space="preserve"
        // counts, so two spaces stand between "a" and "b", not four.
        QTest::newRow("PreservedSpacesKept")
            << Entries { { word, documentXml("<w:p><w:r><w:t>a</w:t><w:t xml:space=\"preserve\">  </w:t><w:t>  </w:t><w:t>b</w:t></w:r></w:p>") } }
            << QStringLiteral("a  b");
        QTest::newRow("AccentsAndCharactersAboveTheBasicPlaneKept")
            << Entries { { word, documentXml("<w:p><w:r><w:t>caf\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBC\x81</w:t></w:r></w:p>") } }
            << QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBC\x81");
        // The literal is split after \xFF because a hexadecimal escape takes every hex digit that
        // follows, and "b" is one.
        QTest::newRow("InvalidUtf8BecomesOneReplacementCharacter")
            << Entries { { word, documentXml("<w:p><w:r><w:t>a\xFF" "b</w:t></w:r></w:p>") } }
            << QStringLiteral("a") + QChar(0xFFFD) + QStringLiteral("b");
        QTest::newRow("HeadersAndFootersLeftOut")
            << Entries { { word, documentXml("<w:p><w:r><w:t>Body</w:t></w:r></w:p>") },
                         { QStringLiteral("word/header1.xml"), documentXml("<w:p><w:r><w:t>Header</w:t></w:r></w:p>") },
                         { QStringLiteral("word/footer1.xml"), documentXml("<w:p><w:r><w:t>Footer</w:t></w:r></w:p>") } }
            << QStringLiteral("Body");
        // An empty document is a success with no text, distinct from the missing-part sentence.
        QTest::newRow("NoRunsGiveTheEmptyText") << Entries { { word, documentXml("<w:p/>") } } << QString();
        // Entry names are matched exactly: neither another case nor, in the next row, a backslash
        // stands for word/document.xml.
        QTest::newRow("MainPartUnderAnotherCaseIsMissing")
            << Entries { { QStringLiteral("Word/document.xml"), documentXml("<w:p><w:r><w:t>Hidden</w:t></w:r></w:p>") } }
            << missingPartText;
        QTest::newRow("MainPartWithABackslashIsMissing")
            << Entries { { QStringLiteral("word\\document.xml"), documentXml("<w:p><w:r><w:t>Hidden</w:t></w:r></w:p>") } }
            << missingPartText;
    }

    void wordTextOfAPackageIsTheTextOfItsRuns()
    {
        QFETCH(Entries, entries);
        QFETCH(QString, text);
        const QString path = folder_->filePath(QStringLiteral("doc.docx"));
        QVERIFY(writeZip(path, entries));
        QCOMPARE(extract(menu(), path), text);
        // Even the missing-part rows must leave no error reported by the page.
        QVERIFY(errors_.isEmpty());
    }

    void wordTextOfAnUnreadableFileFailsWithAMessageNamingTheFile_data()
    {
        // The table holds functions rather than paths because it is filled once, before init()
        // runs for a row; the test calls the function when the row's folder is there.
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QString>("reason"); // a part of the message that says what is wrong
        QTest::newRow("PlainTextFile") << Maker([](const QTemporaryDir& d) { return writeBytes(d, "notes.docx", "just some text\n"); })
                                       << QStringLiteral("not a");
        QTest::newRow("EmptyFile") << Maker([](const QTemporaryDir& d) { return writeBytes(d, "empty.docx", QByteArray()); })
                                   << QStringLiteral("empty");
        // The archive is sound but the XML ends with two elements open, so the message has to name
        // the part as well as the file.
        QTest::newRow("MalformedMainPart") << Maker([](const QTemporaryDir& d) {
            const QString path = d.filePath(QStringLiteral("bad.docx"));
            writeZip(path, { { word, QByteArray("<w:document xmlns:w=\"x\"><w:body>") } });
            return path;
        }) << QStringLiteral("word/document.xml");
        QTest::newRow("VanishedFile") << Maker([](const QTemporaryDir& d) { return d.filePath(QStringLiteral("gone.docx")); })
                                      << QStringLiteral("no such file");
        QTest::newRow("OverTwoGigabytes") << Maker([](const QTemporaryDir& d) {
            // Sparse: the size is there without the disk space, and nothing is read.
            QFile file(d.filePath(QStringLiteral("huge.docx")));
            QTest::qVerify(file.open(QIODevice::WriteOnly), "file.open(QIODevice::WriteOnly)", "", __FILE__, __LINE__);
            // The cast comes before the addition: 2147483647 is the largest 32-bit int, and adding
            // 1 to it as an int would overflow. The size becomes 2147483648.
            QTest::qVerify(file.resize(qint64(2147483647) + 1), "file.resize(2 GiB + 1)", "", __FILE__, __LINE__);
            return file.fileName();
        }) << QStringLiteral("overflow");
    }

    void wordTextOfAnUnreadableFileFailsWithAMessageNamingTheFile()
    {
        QFETCH(Maker, make);
        QFETCH(QString, reason);
        const QString path = make(*folder_);
        try {
            const QString text = extract(menu(), path);
            // Reaching this line means that nothing was thrown; the extracted text is shown to
            // help find out why.
            QFAIL(qPrintable(QStringLiteral("extracted ") + text));
        } catch (const platform::Error& e) {
            QVERIFY2(e.Message().contains(QFileInfo(path).fileName()), e.what());
            QVERIFY2(e.Message().contains(reason, Qt::CaseInsensitive), e.what());
        }
    }

    void cleanUnicodeKeepsWhatXmlTextCanHoldInOrder_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        QTest::newRow("Empty") << q(u"") << q(u"");
        QTest::newRow("TabLineFeedCarriageReturnKept") << q(u"a\tb\nc\r\nd") << q(u"a\tb\nc\r\nd");
        // The length 7 is given because a string built from the pointer alone would stop at U+0000
        // and hold just "a".
        QTest::newRow("OtherControlsRemoved") << q(std::u16string(u"a\u0000b\u000B\u000C\u001Fc", 7)) << q(u"abc");
        QTest::newRow("DeleteC1NoBreakSpaceAndLineSeparatorKept") << q(u"\u007F\u0085\u00A0\u2028") << q(u"\u007F\u0085\u00A0\u2028");
        QTest::newRow("PairAboveTheBasicPlaneKept") << q(u"x\U0001F600y") << q(u"x\U0001F600y");
        // No high half is directly followed by a low one: D83D is followed by "b", the first DE00
        // by "c", and the final two are in reverse order. The last unit also tests a high half
        // with nothing after it.
        QTest::newRow("LoneAndReversedSurrogatesRemoved")
            << q(std::u16string { u'a', 0xD83D, u'b', 0xDE00, u'c', 0xDE00, 0xD83D }) << q(u"abc");
        // U+FFFD is kept although the next row's U+FFFE, one above it, is removed.
        QTest::newRow("PrivateUseLigatureFullWidthAndMarksKept") << q(u"\uE000\uFB01\uFF01\uFEFF\uFFFD") << q(u"\uE000\uFB01\uFF01\uFEFF\uFFFD");
        QTest::newRow("NonCharactersFffeAndFfffRemoved") << q(u"a\uFFFEb\uFFFF") << q(u"ab");
    }

    void cleanUnicodeKeepsWhatXmlTextCanHoldInOrder()
    {
        QFETCH(QString, input);
        QFETCH(QString, kept);
        const QString before = input;
        const QString cleaned = Orvel_2_5::MainOrv1Menu::CleanUnicode(input);
        QCOMPARE(cleaned, kept);
        QCOMPARE(input, before);
        // Cleaning text that is already clean must change nothing.
        QCOMPARE(Orvel_2_5::MainOrv1Menu::CleanUnicode(cleaned), cleaned);
    }
};

ORVEL_TEST_MAIN(DocxTextTest)

#include "tst_docx_text.moc"
