// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's import command, driven as a person uses it: the import button, the real picker
// answered by typing a name, the editor page it opens with the document's text and formats read
// back through the editor's own format reads, the message for a package without main part, the
// error for one that cannot be read, and what saving the imported text proposes.
#include "MenuFixture.h"
#include "WordPackage.h"

#include "support/EditorTestSupport.h"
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

namespace import_tests {
namespace {

using testing_support::waitUntil;

// Bold can come from the paragraph style Heading1 or from the character style Strong, while Normal
// sets nothing, so plain words read as unformatted. One test packs this part alone, to get a
// package that has styles but no main text.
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
    // FormatEffect::Undefined, or UnderlineType::Undefined, stands for a range whose characters do
    // not agree, so a value of On or Off speaks for the whole range.
    platform::FormatEffect bold;
    platform::FormatEffect italic;
    platform::UnderlineType underline;
    platform::FormatEffect strikethrough;
};

// Positions count through the whole document, with one for each paragraph end. The call moves the
// editor's selection and leaves it there.
Formats formatsOver(platform::RichEditBox* editor, int from, int length)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(from);
    // KeepAnchor holds the start in place while the cursor moves on, which turns the two positions
    // into a selection of length characters.
    cursor.setPosition(from + length, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    // Reads from the editor and not from the cursor above, so the cursor has to be set on the
    // editor first.
    const platform::TextCharacterFormat format(editor);
    // Filled by position, so the order here must match the order of the fields in Formats.
    return { format.Bold(), format.Italic(), format.Underline(), format.Strikethrough() };
}

using WordImportCommand = MenuFixture;
using platform::FormatEffect;
using platform::UnderlineType;

TEST_F(WordImportCommand, offersOnlyWordDocumentsFromTheDocumentsFolder)
{
    QFileDialog* picker = clickOpen(QStringLiteral("ImportWord"));
    ASSERT_NE(picker, nullptr);
    const QStringList filters = picker->nameFilters();
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(filters.isEmpty());
    // The opening parenthesis is part of the comparison, so "(*.docx)" passes but a filter that
    // adds another type, such as "(*.txt *.docx)", does not.
    for (const QString& filter : filters)
        EXPECT_TRUE(filter.endsWith(QLatin1String("(*.docx)"))) << qPrintable(filter);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(QDir(picker->directory()).canonicalPath(), QDir(documents).canonicalPath());
    EXPECT_EQ(picker->fileMode(), QFileDialog::ExistingFile);
    cancel(picker);
    ASSERT_TRUE(waitUntil([] { return !testing_support::waitForWindow<QFileDialog>(QStringLiteral("FileOpenPicker"), 0); }));
    QApplication::processEvents();
    EXPECT_EQ(currentPage(), menu());
    EXPECT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(QLatin1Char('\n')));
}

TEST_F(WordImportCommand, opensTheTextInANewEditorWithItsParagraphsBreaksTabsAndFormats)
{
    const QString path = folder_.filePath(QStringLiteral("formatted.docx"));
    ASSERT_TRUE(writeZip(path, { { QStringLiteral("word/document.xml"), documentXml(formattedBody) },
                                 { QStringLiteral("word/styles.xml"), styles } }));
    ASSERT_TRUE(openThroughMenu(path, QStringLiteral("ImportWord")));
    ASSERT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(QLatin1Char('\n')));
    // The break inside the paragraph becomes a line separator character and not a paragraph end,
    // so this text stays one entry in the list. The tab takes one character as well.
    const QString second = QStringLiteral("plain strongtilted\twavy") + QChar(QChar::LineSeparator) + QStringLiteral("gone");
    ASSERT_TRUE(waitForParagraphs({ QStringLiteral("Title"), second, QString(), QStringLiteral("not bold") }))
        << qPrintable(paragraphsOf(editor()).join(QLatin1Char('|')));
    auto* edit = qobject_cast<platform::RichEditBox*>(editor());
    ASSERT_NE(edit, nullptr);

    // A range of the document with the formats it must show; what names the range in a failure
    // message, as the cases share one loop.
    struct Expected {
        const char* what;
        int from;
        int length;
        Formats formats;
    };
    const int p2 = 6; // "Title" and its paragraph end
    // Offsets within the second paragraph: "plain " at 0, "strong" at 6, "tilted" at 12, the tab
    // at 18, "wavy" at 19, the separator at 23 and "gone" at 24, 28 characters in all. Its
    // paragraph end is at 28 and that of the empty paragraph at 29, so "not bold" starts at p2 +
    // 30. The ranges leave out the tab and the separator, except the one that takes the whole
    // paragraph to show that mixed formats read as Undefined.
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
    for (const Expected& c : cases) {
        const Formats f = formatsOver(edit, c.from, c.length);
        EXPECT_EQ(f.bold, c.formats.bold) << c.what;
        EXPECT_EQ(f.italic, c.formats.italic) << c.what;
        EXPECT_EQ(f.underline, c.formats.underline) << c.what;
        EXPECT_EQ(f.strikethrough, c.formats.strikethrough) << c.what;
    }
    // The imported text is where editing starts, not an edit of its own.
    EXPECT_FALSE(edit->document()->isModified());
    // If loading were recorded as a step, the first Undo would take the imported text away.
    EXPECT_FALSE(edit->document()->isUndoAvailable());
    EXPECT_FALSE(edit->isReadOnly());
}

TEST_F(WordImportCommand, aPackageWithoutMainPartShowsAMessageAndLeavesTheMenuAsItWas)
{
    const QString path = folder_.filePath(QStringLiteral("empty.docx"));
    // A sound ZIP package that lacks word/document.xml. It can be read, so the answer is a message
    // to the person and not an error, which the empty errors_ at the end confirms.
    ASSERT_TRUE(writeZip(path, { { QStringLiteral("word/styles.xml"), styles } }));
    QFileDialog* picker = clickOpen(QStringLiteral("ImportWord"));
    ASSERT_NE(picker, nullptr);
    choose(picker, path);
    // Waits for the dialog itself, since this outcome opens no page and reports no error.
    auto* message = testing_support::waitForWindow<QDialog>(QStringLiteral("ContentDialog"));
    ASSERT_NE(message, nullptr) << "no message was shown";
    auto* content = message->findChild<QLabel*>(QStringLiteral("ContentDialogContent"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->text(), QStringLiteral("This Word document has no main text part"));
    // Looked at while the message is still up, and again after it closes, so a navigation on
    // either side of the click is noticed.
    EXPECT_EQ(currentPage(), menu());
    auto* ok = message->findChild<QPushButton*>(QStringLiteral("PrimaryButton"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return !testing_support::waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 0); }));
    QApplication::processEvents();
    EXPECT_EQ(currentPage(), menu());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(QLatin1Char('\n')));
}

// Bytes that are no package at all. The name serves both as the suffix of the test's name and,
// with .docx added, as the name of the file.
struct UnreadableDocument {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const UnreadableDocument& c, std::ostream* os) { *os << c.name; }

class WordImportThatFails : public MenuFixture, public ::testing::WithParamInterface<UnreadableDocument> { };

TEST_P(WordImportThatFails, reportsTheEnginesReasonAndLeavesTheMenuAsItWas)
{
    const UnreadableDocument& c = GetParam();
    const QString name = QLatin1String(c.name) + QStringLiteral(".docx");
    const QString path = writeFile(name, c.bytes);
    // The engine is run here on the same bytes to learn its reason, and the error the window
    // reports must contain it. The test therefore does not depend on the engine's wording.
    const orvel::docx::FormattedResult engine = orvel::docx::extractFormattedText(
        reinterpret_cast<const std::uint8_t*>(c.bytes.constData()), std::size_t(c.bytes.size()));
    // Fatal, because a reason taken from a result that is not a failure would prove nothing in the
    // comparison below.
    ASSERT_EQ(engine.status, orvel::docx::Status::Failure);

    // True here although the import fails: an error that was reported counts as an outcome, just
    // like a page that opened. What kind of outcome it was is settled by the checks on errors_.
    ASSERT_TRUE(openThroughMenu(path, QStringLiteral("ImportWord")));
    ASSERT_EQ(errors_.size(), 1) << qPrintable(errors_.join(QLatin1Char('\n')));
    EXPECT_TRUE(errors_.first().contains(name)) << qPrintable(errors_.first());
    EXPECT_TRUE(errors_.first().contains(QString::fromStdString(engine.error))) << qPrintable(errors_.first());
    QApplication::processEvents();
    EXPECT_EQ(currentPage(), menu());
    EXPECT_TRUE(menu()->isVisible());
    // The command still works afterwards.
    QFileDialog* again = clickOpen(QStringLiteral("ImportWord"));
    ASSERT_NE(again, nullptr);
    cancel(again);
}

// The empty file is a case of its own because it has no first bytes by which a package could be
// told from something else.
INSTANTIATE_TEST_SUITE_P(Unreadable, WordImportThatFails, ::testing::Values(
    UnreadableDocument { "notAPackage", QByteArrayLiteral("just some text, no ZIP archive") },
    UnreadableDocument { "emptyFile", QByteArray() }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordImportCommand, aMainPartThatIsNotXmlReportsWhereAndLeavesTheMenu)
{
    const QString path = folder_.filePath(QStringLiteral("broken.docx"));
    // The package and its part list are in order; the fault lies in the XML, whose run, text and
    // paragraph are never closed. The message must then name the part as well as the file.
    ASSERT_TRUE(writeZip(path, { { QStringLiteral("word/document.xml"), documentXml("<w:p><w:r><w:t>cut") } }));
    ASSERT_TRUE(openThroughMenu(path, QStringLiteral("ImportWord")));
    ASSERT_EQ(errors_.size(), 1) << qPrintable(errors_.join(QLatin1Char('\n')));
    EXPECT_TRUE(errors_.first().contains(QLatin1String("broken.docx"))) << qPrintable(errors_.first());
    EXPECT_TRUE(errors_.first().contains(QLatin1String("word/document.xml"))) << qPrintable(errors_.first());
    QApplication::processEvents();
    EXPECT_EQ(currentPage(), menu());
}

// What the save dialog proposes for a given Word file and what Enter then writes. The two differ
// when the proposal has no extension: "report" is saved as "report.py".
struct ProposalCase {
    const char* name;
    const char* wordFile;
    const char* proposed; // what the save dialog's name field holds
    const char* saved;    // the file Enter writes, the first type being Python
};

void PrintTo(const ProposalCase& c, std::ostream* os) { *os << c.name; }

// Carries an import as far as the open save dialog, where the tests below take over. They compare
// the Word file with wordBytes_ afterwards.
class SavingAnImport : public MenuFixture, public ::testing::WithParamInterface<ProposalCase> {
protected:
    // Imports a one-paragraph document from a folder of its own and taps the save image.
    QFileDialog* importAndSave(const QString& folder, const QString& wordFile)
    {
        const QString path = QDir(folder).filePath(wordFile);
        // Fatal GoogleTest assertions cannot be used in a function that returns a value, so a step
        // that fails gives null and the calling test asserts on that.
        if (!writeZip(path, { { QStringLiteral("word/document.xml"), documentXml("<w:p><w:r><w:t>Keep me</w:t></w:r></w:p>") } }))
            return nullptr;
        // Read back from disk before the import, so a later comparison shows whether opening or
        // saving touched the document.
        wordBytes_ = editor_testing::contentsOf(path);
        // Waits for the text as well as the page, because a save started earlier could write an
        // editor that is still empty.
        if (!openThroughMenu(path, QStringLiteral("ImportWord")) || !waitForParagraphs({ QStringLiteral("Keep me") }))
            return nullptr;
        auto* image = currentPage()->findChild<platform::Image*>(QStringLiteral("DiskImage"));
        if (!image)
            return nullptr;
        QTest::mouseClick(image, Qt::LeftButton);
        return editor_testing::waitForSavePicker();
    }

    // The Word file as it was before the import; set by importAndSave.
    QByteArray wordBytes_;
};

TEST_P(SavingAnImport, proposesTheWordFilesFolderAndNameWithTheTypesExtension)
{
    const ProposalCase& c = GetParam();
    // A folder below folder_, so a proposal that fell back to some other folder, even the one
    // above, would be noticed.
    const QString folder = folder_.filePath(QStringLiteral("letters"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFileDialog* picker = importAndSave(folder, QLatin1String(c.wordFile));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(QDir(picker->directory()).canonicalPath(), QDir(folder).canonicalPath());
    QLineEdit* name = editor_testing::fileNameEdit(picker);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QLatin1String(c.proposed));
    EXPECT_FALSE(name->text().endsWith(QLatin1String(".docx"), Qt::CaseInsensitive));
    name->setFocus();
    // Enter is pressed with nothing typed, so the file that appears comes from the proposal alone.
    QTest::keyClick(name, Qt::Key_Return);
    const QString saved = QDir(folder).filePath(QLatin1String(c.saved));
    // The name written is not always the name shown, so the test waits for c.saved and lists the
    // folder if that file does not come.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(saved); })) << qPrintable(QDir(folder).entryList().join(QLatin1Char(' ')));
    EXPECT_EQ(editor_testing::contentsOf(saved), QByteArrayLiteral("Keep me"));
    // The text goes to a new file beside the document, whose own bytes must be the same as before.
    EXPECT_EQ(editor_testing::contentsOf(QDir(folder).filePath(QLatin1String(c.wordFile))), wordBytes_);
    EXPECT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(QLatin1Char('\n')));
}

// "report.docx" loses its extension and is offered as "report". "MEMO.DOCX" shows that the
// extension is recognised in capitals while the name keeps its case. "notes.v2.docx" leaves
// "notes.v2", where ".v2" already looks like an extension, so the proposal has to spell out
// "notes.v2.py".
INSTANTIATE_TEST_SUITE_P(Names, SavingAnImport, ::testing::Values(
    ProposalCase { "plainName", "report.docx", "report", "report.py" },
    ProposalCase { "upperCaseExtension", "MEMO.DOCX", "MEMO", "MEMO.py" },
    ProposalCase { "dotInTheName", "notes.v2.docx", "notes.v2.py", "notes.v2.py" }),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the fixture for its helper and not for its cases, yet it has to be a TEST_F on the same
// class for importAndSave to be reachable.
TEST_F(SavingAnImport, neverWritesOverTheWordDocumentEvenWhenItsNameIsTyped)
{
    QFileDialog* picker = importAndSave(folder_.path(), QStringLiteral("own.docx"));
    ASSERT_NE(picker, nullptr);
    // Set up before Enter so that a question about replacing the file is answered with Yes. The
    // document must then be kept by the save itself and not by a No in the dialog.
    editor_testing::ReplaceAnswerer yes(QMessageBox::Yes);
    QLineEdit* name = editor_testing::fileNameEdit(picker);
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // Drops the proposed name, so that exactly "own.docx" is typed.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("own.docx"));
    QTest::keyClick(name, Qt::Key_Return);
    // The refusal arrives some time after Enter, and the bytes are compared only once it has been
    // reported.
    ASSERT_TRUE(waitUntil([&] { return !errors_.isEmpty(); }));
    EXPECT_TRUE(errors_.first().contains(QLatin1String("own.docx"))) << qPrintable(errors_.first());
    EXPECT_EQ(editor_testing::contentsOf(folder_.filePath(QStringLiteral("own.docx"))), wordBytes_);
    // The text is still there to be saved elsewhere.
    EXPECT_EQ(paragraphsOf(editor()), QStringList { QStringLiteral("Keep me") });
}

TEST_F(WordImportCommand, aWordDocumentOpenedByItsPathIsImported)
{
    // As `orvel FILE.docx`, a hand-over and a drop open it.
    const QString path = folder_.filePath(QStringLiteral("Opened.DOCX"));
    // The file is called Opened.DOCX, so recognising a Word document by its path has to work in
    // capitals too.
    ASSERT_TRUE(writeZip(path, { { QStringLiteral("word/document.xml"), documentXml(formattedBody) },
                                 { QStringLiteral("word/styles.xml"), styles } }));
    // Goes past the menu and the picker: the root frame and a path are all that openDocument gets.
    // The true result is checked apart from the page, which is awaited next.
    EXPECT_TRUE(testing_support::runTask(Orvel_2_5::openDocument(rootFrame(), path)));
    // value(0) gives an empty string for a list without entries, so polling is fine while the
    // editor has no paragraphs to show yet.
    ASSERT_TRUE(waitUntil([&] { return editor() && paragraphsOf(editor()).value(0) == QLatin1String("Title"); }))
        << qPrintable(errors_.join(QLatin1Char('\n')));
    auto* edit = qobject_cast<platform::RichEditBox*>(editor());
    // The first paragraph can be there while the rest is still loading. The selection made by
    // formatsOver has to wait until that is over.
    ASSERT_TRUE(waitUntil([&] { return !edit->isLoadingPlainText(); }));
    // The title is bold through its style alone, so this shows that the formats came along and not
    // just the text.
    EXPECT_EQ(formatsOver(edit, 0, 5).bold, FormatEffect::On);
    EXPECT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(QLatin1Char('\n')));
}

TEST_F(WordImportCommand, aWordDocumentOpenedByItsPathThatCannotBeReadIsReportedAndChangesNothing)
{
    const QString path = writeFile(QStringLiteral("broken.docx"), QByteArrayLiteral("not a package"));
    // The failure is told twice over: by the false result for the caller and by one message in
    // errors_ for the person.
    EXPECT_FALSE(testing_support::runTask(Orvel_2_5::openDocument(rootFrame(), path)));
    ASSERT_EQ(errors_.size(), 1) << qPrintable(errors_.join(QLatin1Char('\n')));
    EXPECT_TRUE(errors_.first().contains(QLatin1String("broken.docx"))) << qPrintable(errors_.first());
    EXPECT_EQ(currentPage(), menu());
}

} // namespace
} // namespace import_tests
