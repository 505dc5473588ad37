// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's import command, driven as a person uses it: the import button, the real picker
// answered by typing a name, the editor page it opens with the document's text and formats read
// back through the editor's own format reads, the message for a package without main part, the
// error for one that cannot be read, and what saving the imported text proposes.
#include "MenuFixture.h"
#include "WordPackage.h"

#include "support/EditorTestSupport.h"
#include "support/LaunchedApp.h"
#include "support/QtTestMain.h"
#include "support/TestSupport.h"

#include "docx/DocxText.h"
#include "pages/OpenDocument.h"

#include "platform/controls/ContentDialog.h"
#include "platform/controls/Image.h"
#include "platform/text/RichEditBox.h"
#include "platform/text/TextCharacterFormat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextCursor>

using namespace import_tests;
using testing_support::waitUntil;

namespace {

// Bold reaches the text by two routes here: Heading1 gives it to a whole paragraph, Strong to
// single runs. Normal sets no format, so bold in a heading comes from Heading1 itself and not from
// what it is based on.
const QByteArray styles = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"/>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:basedOn w:val=\"Normal\"/><w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:rPr><w:b/></w:rPr></w:style>"
    "</w:styles>");

// A heading bold by its style; a paragraph with a word bold by a character style, an italic one,
// a tab, a wavy underline, a break and a double strike; an empty paragraph; a heading paragraph
// whose run turns the style's bold off.
const QByteArray formattedBody = QByteArrayLiteral(
    "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Title</w:t></w:r></w:p>"
    "<w:p><w:r><w:t xml:space=\"preserve\">plain </w:t></w:r>"
    "<w:r><w:rPr><w:rStyle w:val=\"Strong\"/></w:rPr><w:t>strong</w:t></w:r>"
    "<w:r><w:rPr><w:i/></w:rPr><w:t>tilted</w:t></w:r>"
    "<w:r><w:tab/><w:rPr><w:u w:val=\"wave\"/></w:rPr><w:t>wavy</w:t></w:r>"
    "<w:r><w:br/><w:rPr><w:dstrike/></w:rPr><w:t>gone</w:t></w:r></w:p>"
    "<w:p/>"
    "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:rPr><w:b w:val=\"0\"/></w:rPr><w:t>not bold</w:t></w:r></w:p>");

// The four formats of characters [from, from + length) of the page's editor, read as the
// formatting commands read them: through a selection.
struct Formats {
    // A field reads On, Off or a kind of underline when the whole range agrees, and Undefined when
    // it mixes. A range meant to show one format must therefore stay inside one run.
    platform::FormatEffect bold;
    platform::FormatEffect italic;
    platform::UnderlineType underline;
    platform::FormatEffect strikethrough;
};

Formats formatsOver(platform::RichEditBox* editor, int from, int length)
{
    // The first setPosition moves anchor and cursor together, the second moves the cursor alone.
    // From 12 with length 6 this selects characters 12 to 17.
    QTextCursor cursor(editor->document());
    cursor.setPosition(from);
    cursor.setPosition(from + length, QTextCursor::KeepAnchor);
    // The selection stays in the editor after the call. It changes no text, so the checks for an
    // unmodified document still hold afterwards.
    editor->setTextCursor(cursor);
    const platform::TextCharacterFormat format(editor);
    return { format.Bold(), format.Italic(), format.Underline(), format.Strikethrough() };
}

using platform::FormatEffect;
using platform::UnderlineType;

} // namespace

// One object runs all the tests, so what a test stores in a member is still there for the next
// unless init() clears it.
class WordImportTest : public QObject, private MenuFixture {
    Q_OBJECT

    QString errorList() const { return errors_.join(QLatin1Char('\n')); }

    // Imports a one-paragraph document from a folder of its own and taps the save image.
    QFileDialog* importAndSave(const QString& folder, const QString& wordFile)
    {
        // Returns null as soon as a step fails, because QVERIFY can't be used in a function that
        // returns a value. Callers check the pointer.
        const QString path = QDir(folder).filePath(wordFile);
        if (!writeZip(path, { { QStringLiteral("word/document.xml"), documentXml("<w:p><w:r><w:t>Keep me</w:t></w:r></w:p>") } }))
            return nullptr;
        // Read back before the import, so the comparison after saving is with the file as it was
        // before the program touched it.
        wordBytes_ = editor_testing::contentsOf(path);
        // Waits for the text, not just for the page. Saving earlier could write an editor that is
        // still empty.
        if (!openThroughMenu(path, QStringLiteral("ImportWord")) || !waitForParagraphs({ QStringLiteral("Keep me") }))
            return nullptr;
        auto* image = currentPage()->findChild<platform::Image*>(QStringLiteral("DiskImage"));
        if (!image)
            return nullptr;
        QTest::mouseClick(image, Qt::LeftButton);
        // The picker is handed over open. The caller has to finish the save.
        return editor_testing::waitForSavePicker();
    }

    // What the Word file held when written. The save tests compare the file with it to show that
    // saving left the document alone.
    QByteArray wordBytes_;

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }
    void init()
    {
        // Emptied so that a test can't pass on the bytes of an earlier test's document.
        wordBytes_.clear();
        setUpMenu();
    }
    void cleanup() { tearDownMenu(); }

    void offersOnlyWordDocumentsFromTheDocumentsFolder()
    {
        QFileDialog* picker = clickOpen(QStringLiteral("ImportWord"));
        QVERIFY(picker != nullptr);
        const QStringList filters = picker->nameFilters();
        // The loop below would pass on an empty list without checking anything.
        QVERIFY(!filters.isEmpty());
        // The opening parenthesis is part of the match, so a filter that lists another pattern
        // before *.docx fails.
        for (const QString& filter : filters)
            QVERIFY2(filter.endsWith(QLatin1String("(*.docx)")), qPrintable(filter));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(QDir(picker->directory()).canonicalPath(), QDir(documents).canonicalPath());
        QCOMPARE(picker->fileMode(), QFileDialog::ExistingFile);
        cancel(picker);
        QVERIFY(waitUntil([] { return !testing_support::waitForWindow<QFileDialog>(QStringLiteral("FileOpenPicker"), 0); }));
        // Handles events still waiting, so that a page change set off by the cancel would show
        // before the checks.
        QApplication::processEvents();
        QCOMPARE(currentPage(), menu());
        QVERIFY2(errors_.isEmpty(), qPrintable(errorList()));
    }

    void opensTheTextInANewEditorWithItsParagraphsBreaksTabsAndFormats()
    {
        const QString path = folder_->filePath(QStringLiteral("formatted.docx"));
        // The package holds the main part and the styles, which the bold heading and the bold word
        // depend on.
        QVERIFY(writeZip(path, { { QStringLiteral("word/document.xml"), documentXml(formattedBody) },
                                 { QStringLiteral("word/styles.xml"), styles } }));
        QVERIFY(openThroughMenu(path, QStringLiteral("ImportWord")));
        QVERIFY2(errors_.isEmpty(), qPrintable(errorList()));
        // The runs join without spaces of their own, so just "plain " brings one. The break inside
        // the paragraph arrives as a line separator, U+2028, and not as a new paragraph. Together
        // 6 + 6 + 6 + 1 + 4 + 1 + 4 = 28 characters.
        const QString second = QStringLiteral("plain strongtilted\twavy") + QChar(QChar::LineSeparator) + QStringLiteral("gone");
        QVERIFY2(waitForParagraphs({ QStringLiteral("Title"), second, QString(), QStringLiteral("not bold") }),
                 qPrintable(paragraphsOf(editor()).join(QLatin1Char('|'))));
        auto* edit = qobject_cast<platform::RichEditBox*>(editor());
        QVERIFY(edit != nullptr);

        struct Expected {
            const char* what;
            int from;
            int length;
            Formats formats;
        };
        // Positions count each paragraph end as one character: "Title" fills 0 to 4, its end is 5,
        // and the second paragraph starts at 6.
        const int p2 = 6; // "Title" and its paragraph end
        // Offsets from p2 follow the runs: "plain " at 0, "strong" at 6, "tilted" at 12, the tab
        // at 18, "wavy" at 19, the break at 23, "gone" at 24. The paragraph's end is at 28 and
        // that of the empty paragraph at 29, so "not bold" starts at 30. The range over all 28
        // characters holds text with and without each format, so all four read Undefined.
        const Expected cases[] = {
            { "heading bold by its style", 0, 5, { FormatEffect::On, FormatEffect::Off, UnderlineType::None, FormatEffect::Off } },
            { "plain words", p2, 6, { FormatEffect::Off, FormatEffect::Off, UnderlineType::None, FormatEffect::Off } },
            { "bold by a character style", p2 + 6, 6, { FormatEffect::On, FormatEffect::Off, UnderlineType::None, FormatEffect::Off } },
            { "italic", p2 + 12, 6, { FormatEffect::Off, FormatEffect::On, UnderlineType::None, FormatEffect::Off } },
            { "wavy underline", p2 + 19, 4, { FormatEffect::Off, FormatEffect::Off, UnderlineType::Wave, FormatEffect::Off } },
            { "double strike", p2 + 24, 4, { FormatEffect::Off, FormatEffect::Off, UnderlineType::None, FormatEffect::On } },
            { "the paragraph mixes", p2, 28, { FormatEffect::Undefined, FormatEffect::Undefined, UnderlineType::Undefined, FormatEffect::Undefined } },
            { "style's bold turned off", p2 + 30, 8, { FormatEffect::Off, FormatEffect::Off, UnderlineType::None, FormatEffect::Off } },
        };
        // The formats are compared one by one, so a failure points at the format as well as at the
        // case named in its message.
        for (const Expected& c : cases) {
            const Formats f = formatsOver(edit, c.from, c.length);
            QVERIFY2(f.bold == c.formats.bold, c.what);
            QVERIFY2(f.italic == c.formats.italic, c.what);
            QVERIFY2(f.underline == c.formats.underline, c.what);
            QVERIFY2(f.strikethrough == c.formats.strikethrough, c.what);
        }
        // The window is named after the Word document, marked as imported.
        QTRY_VERIFY_WITH_TIMEOUT(edit->window()->windowTitle().startsWith(QStringLiteral("formatted.docx (imported)")), 20000);
        // The imported text is where editing starts, not an edit of its own.
        QVERIFY(!edit->document()->isModified());
        // With an undo step left over from loading, a person's first Ctrl+Z could take away the
        // imported text.
        QVERIFY(!edit->document()->isUndoAvailable());
        QVERIFY(!edit->isReadOnly());
    }

    void listsAndTablesComeInAsTheReadableTextsLines()
    {
        const QString path = folder_->filePath(QStringLiteral("lists.docx"));
        // Two items of list 1, at levels 0 and 1, then a table of one row with two cells. That
        // covers a number, a bullet, an indent and a cell boundary.
        const QByteArray body(
            "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r><w:t>one</w:t></w:r></w:p>"
            "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r><w:t>deeper</w:t></w:r></w:p>"
            "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>b</w:t></w:r></w:p></w:tc></w:tr></w:tbl>");
        // Level 0 counts in decimals from 1 with the pattern "%1.", so its first item reads "1.".
        // Level 1 has as its bullet the private-use character U+F0B7, which has no agreed look
        // outside symbol fonts; the text is expected to show U+2022 for it.
        const QByteArray numbering(
            "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
            "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl>"
            "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\xEF\x82\xB7\"/></w:lvl></w:abstractNum>"
            "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>");
        // The target is relative to the folder of the main part, so "numbering.xml" stands for
        // word/numbering.xml, the name under which the part is packed below.
        const QByteArray rels(
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering\" Target=\"numbering.xml\"/></Relationships>");
        QVERIFY(writeZip(path, { { QStringLiteral("word/document.xml"), documentXml(body) },
                                 { QStringLiteral("word/_rels/document.xml.rels"), rels },
                                 { QStringLiteral("word/numbering.xml"), numbering } }));
        QVERIFY(openThroughMenu(path, QStringLiteral("ImportWord")));
        QVERIFY2(errors_.isEmpty(), qPrintable(errorList()));
        // The label and the item's text are parted by a tab, and level 1 is set in by two spaces.
        // The table's row becomes one line with a tab between its cells.
        QVERIFY2(waitForParagraphs({ QStringLiteral("1.\tone"), QStringLiteral("  \u2022\tdeeper"), QStringLiteral("a\tb") }),
                 qPrintable(paragraphsOf(editor()).join(QLatin1Char('|'))));
    }

    void aPackageWithoutMainPartShowsAMessageAndLeavesTheMenuAsItWas()
    {
        const QString path = folder_->filePath(QStringLiteral("empty.docx"));
        // A sound ZIP archive with a styles part but no word/document.xml. That sets it apart from
        // the unreadable files below, which end in an error.
        QVERIFY(writeZip(path, { { QStringLiteral("word/styles.xml"), styles } }));
        // Goes step by step with clickOpen and choose, as the outcome to wait for is a dialog and
        // not a page or a reported error.
        QFileDialog* picker = clickOpen(QStringLiteral("ImportWord"));
        QVERIFY(picker != nullptr);
        choose(picker, path);
        auto* message = testing_support::waitForWindow<QDialog>(QStringLiteral("ContentDialog"));
        QVERIFY2(message != nullptr, "no message was shown");
        auto* content = message->findChild<QLabel*>(QStringLiteral("ContentDialogContent"));
        QVERIFY(content != nullptr);
        QCOMPARE(content->text(), QStringLiteral("This Word document has no main text part"));
        // Checked while the message is still open: no editor page may have been opened behind it.
        QCOMPARE(currentPage(), menu());
        auto* ok = message->findChild<QPushButton*>(QStringLiteral("PrimaryButton"));
        QVERIFY(ok != nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(waitUntil([] { return !testing_support::waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 0); }));
        QApplication::processEvents();
        QCOMPARE(currentPage(), menu());
        QVERIFY(menu()->isVisible());
        // The message is the whole answer. It must not be reported as an error as well.
        QVERIFY2(errors_.isEmpty(), qPrintable(errorList()));
    }

    void reportsTheEnginesReasonForAnUnreadableDocumentAndLeavesTheMenuAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The row's name also becomes the file's name, so this one is imported as notAPackage.docx
        // and the error has to mention it.
        QTest::newRow("notAPackage") << QByteArrayLiteral("just some text, no ZIP archive");
        // A file of zero bytes has nothing to inspect, so it must fail by way of an error and not
        // open as an empty text.
        QTest::newRow("emptyFile") << QByteArray();
    }

    void reportsTheEnginesReasonForAnUnreadableDocumentAndLeavesTheMenuAsItWas()
    {
        QFETCH(QByteArray, bytes);
        const QString name = QLatin1String(QTest::currentDataTag()) + QStringLiteral(".docx");
        const QString path = writeFile(name, bytes);
        // Runs the engine on the same bytes to learn its reason. The check below then follows the
        // engine's wording, whatever it is, and tests that the program passes it on.
        const orvel::docx::FormattedResult engine = orvel::docx::extractFormattedText(
            reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
        // Has to hold first: without a failure there would be no reason to look for in the report.
        QCOMPARE(engine.status, orvel::docx::Status::Failure);

        // True here means that there was an outcome, and an error is one. That the import failed
        // is shown by the lines after it.
        QVERIFY(openThroughMenu(path, QStringLiteral("ImportWord")));
        QVERIFY2(errors_.size() == 1, qPrintable(errorList()));
        QVERIFY2(errors_.first().contains(name), qPrintable(errors_.first()));
        QVERIFY2(errors_.first().contains(QString::fromStdString(engine.error)), qPrintable(errors_.first()));
        QApplication::processEvents();
        QCOMPARE(currentPage(), menu());
        QVERIFY(menu()->isVisible());
        // The command still works afterwards.
        QFileDialog* again = clickOpen(QStringLiteral("ImportWord"));
        QVERIFY(again != nullptr);
        cancel(again);
    }

    void aMainPartThatIsNotXmlReportsWhereAndLeavesTheMenu()
    {
        const QString path = folder_->filePath(QStringLiteral("broken.docx"));
        // The text, run and paragraph elements are left open, so the main part is not well-formed
        // XML, while the archive around it can be read.
        QVERIFY(writeZip(path, { { QStringLiteral("word/document.xml"), documentXml("<w:p><w:r><w:t>cut") } }));
        QVERIFY(openThroughMenu(path, QStringLiteral("ImportWord")));
        QVERIFY2(errors_.size() == 1, qPrintable(errorList()));
        QVERIFY2(errors_.first().contains(QLatin1String("broken.docx")), qPrintable(errors_.first()));
        // Naming the part tells a person that the document inside the package is damaged, and not
        // the package as a whole.
        QVERIFY2(errors_.first().contains(QLatin1String("word/document.xml")), qPrintable(errors_.first()));
        QApplication::processEvents();
        QCOMPARE(currentPage(), menu());
    }

    void savingAnImportProposesTheWordFilesFolderAndNameWithTheTypesExtension_data()
    {
        QTest::addColumn<QString>("wordFile");
        QTest::addColumn<QString>("proposed"); // what the save dialog's name field holds
        QTest::addColumn<QString>("saved");    // the file Enter writes, the first type being Python
        // "report" has no dot, so the field shows the bare name and the extension of the chosen
        // type is added on saving.
        QTest::newRow("plainName") << QStringLiteral("report.docx") << QStringLiteral("report") << QStringLiteral("report.py");
        QTest::newRow("upperCaseExtension") << QStringLiteral("MEMO.DOCX") << QStringLiteral("MEMO") << QStringLiteral("MEMO.py");
        // Taking off .docx leaves "notes.v2", where ".v2" would pass for an extension and keep
        // another from being added. The proposal therefore carries .py from the start.
        QTest::newRow("dotInTheName") << QStringLiteral("notes.v2.docx") << QStringLiteral("notes.v2.py") << QStringLiteral("notes.v2.py");
    }

    void savingAnImportProposesTheWordFilesFolderAndNameWithTheTypesExtension()
    {
        QFETCH(QString, wordFile);
        QFETCH(QString, proposed);
        QFETCH(QString, saved);
        // A folder of its own below the test folder, so the check on the picker's directory can
        // tell the Word file's folder from the one above it.
        const QString folder = folder_->filePath(QStringLiteral("letters"));
        QVERIFY(QDir().mkpath(folder));
        QFileDialog* picker = importAndSave(folder, wordFile);
        QVERIFY(picker != nullptr);
        QCOMPARE(QDir(picker->directory()).canonicalPath(), QDir(folder).canonicalPath());
        QLineEdit* name = editor_testing::fileNameEdit(picker);
        QVERIFY(name != nullptr);
        QCOMPARE(name->text(), proposed);
        // Compared without regard to case because of MEMO.DOCX. A proposal that kept the old
        // extension would aim the save at the Word file itself.
        QVERIFY(!name->text().endsWith(QLatin1String(".docx"), Qt::CaseInsensitive));
        name->setFocus();
        // Return takes the proposal as it stands, so the name of the written file comes from the
        // program and not from the test.
        QTest::keyClick(name, Qt::Key_Return);
        const QString savedPath = QDir(folder).filePath(saved);
        QVERIFY2(waitUntil([&] { return QFileInfo::exists(savedPath); }), qPrintable(QDir(folder).entryList().join(QLatin1Char(' '))));
        // The document's one paragraph gives one line, and no line end is added after it.
        QCOMPARE(editor_testing::contentsOf(savedPath), QByteArrayLiteral("Keep me"));
        QCOMPARE(editor_testing::contentsOf(QDir(folder).filePath(wordFile)), wordBytes_);
        QVERIFY2(errors_.isEmpty(), qPrintable(errorList()));
    }

    void savingAnImportNeverWritesOverTheWordDocumentEvenWhenItsNameIsTyped()
    {
        QFileDialog* picker = importAndSave(folder_->path(), QStringLiteral("own.docx"));
        QVERIFY(picker != nullptr);
        // Set up before Return is pressed, so that a question about replacing the file gets a Yes.
        // The refusal then has to come from the program and can't be the result of a No in the
        // dialog.
        editor_testing::ReplaceAnswerer yes(QMessageBox::Yes);
        QLineEdit* name = editor_testing::fileNameEdit(picker);
        QVERIFY(name != nullptr);
        name->setFocus();
        // Selects the proposed name so that the typed one replaces it. Otherwise the keys would be
        // added to the proposal.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("own.docx"));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(waitUntil([&] { return !errors_.isEmpty(); }));
        QVERIFY2(errors_.first().contains(QLatin1String("own.docx")), qPrintable(errors_.first()));
        // The bytes are compared, not just the file's presence, so a file emptied or partly
        // written before the refusal would be noticed.
        QCOMPARE(editor_testing::contentsOf(folder_->filePath(QStringLiteral("own.docx"))), wordBytes_);
        // The text is still there to be saved elsewhere.
        QCOMPARE(paragraphsOf(editor()), QStringList { QStringLiteral("Keep me") });
    }

    void aWordDocumentOpenedByItsPathIsImported()
    {
        // As `orvel FILE.docx`, a hand-over and a drop open it.
        const QString path = folder_->filePath(QStringLiteral("Opened.DOCX"));
        // The name ends in capitals, .DOCX, so this also shows that the extension is recognised in
        // either case.
        QVERIFY(writeZip(path, { { QStringLiteral("word/document.xml"), documentXml(formattedBody) },
                                 { QStringLiteral("word/styles.xml"), styles } }));
        QVERIFY(testing_support::runTask(Orvel_2_5::openDocument(rootFrame(), path)));
        // value(0) gives an empty string for an empty list, so polling before any paragraph is
        // there does no harm.
        QVERIFY2(waitUntil([&] { return editor() && paragraphsOf(editor()).value(0) == QLatin1String("Title"); }),
                 qPrintable(errorList()));
        auto* edit = qobject_cast<platform::RichEditBox*>(editor());
        // The first paragraph can be visible while the rest is still loading, so the end of
        // loading is awaited before formats are read.
        QVERIFY(waitUntil([&] { return !edit->isLoadingPlainText(); }));
        // Characters 0 to 4 are "Title", bold through its Heading1 style. Opened as plain text the
        // document would have no such format.
        QCOMPARE(formatsOver(edit, 0, 5).bold, FormatEffect::On);
        QVERIFY2(errors_.isEmpty(), qPrintable(errorList()));
    }

    void aWordDocumentOpenedByItsPathThatCannotBeReadIsReportedAndChangesNothing()
    {
        const QString path = writeFile(QStringLiteral("broken.docx"), QByteArrayLiteral("not a package"));
        // False tells the caller that nothing was opened. The reason goes out through the error
        // report checked below.
        QVERIFY(!testing_support::runTask(Orvel_2_5::openDocument(rootFrame(), path)));
        QVERIFY2(errors_.size() == 1, qPrintable(errorList()));
        QVERIFY2(errors_.first().contains(QLatin1String("broken.docx")), qPrintable(errors_.first()));
        // The name ends in .docx but the content is no archive, and no editor page may open with
        // its raw bytes as text.
        QCOMPARE(currentPage(), menu());
    }
};

ORVEL_TEST_MAIN(WordImportTest)

#include "tst_word_import.moc"
