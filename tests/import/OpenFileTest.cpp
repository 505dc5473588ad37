// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's open command, driven as a person uses it: the open button, the real picker
// answered by typing a path, and what the window shows afterwards.
#include "MenuFixture.h"

#include "support/TestSupport.h"

#include "platform/io/FileIO.h"
#include "platform/io/MemoryBudget.h"
#include "platform/shell/Window.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace import_tests {
namespace {

using testing_support::waitUntil;

// The order is part of the contract: the first test compares the picker's filters with this list
// by position. Each entry keeps its leading dot, so ".py" gives the pattern "*.py" with a star in
// front and the label "PY" once mid(1) has dropped the dot.
const QStringList twelveTypes = { QStringLiteral(".py"), QStringLiteral(".html"), QStringLiteral(".json"),
                                  QStringLiteral(".js"), QStringLiteral(".c"), QStringLiteral(".cc"),
                                  QStringLiteral(".cs"), QStringLiteral(".java"), QStringLiteral(".rs"),
                                  QStringLiteral(".txt"), QStringLiteral(".php"), QStringLiteral(".vbs") };

// The patterns inside one name filter: "Label (*.a *.b)" gives {"*.a", "*.b"}.
QStringList patternsOf(const QString& filter)
{
    // Anchored at the end of the filter, so parentheses earlier in a label are not taken for the
    // patterns. "PY files (*.py)" captures "*.py".
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)$"));
    const QRegularExpressionMatch match = inParentheses.match(filter);
    // A filter without parentheses comes back whole as its own single pattern, so a bare "*" still
    // reaches the catch-all check below instead of vanishing as an empty list.
    return match.hasMatch() ? match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList { filter };
}

// The names the picker's file list shows in its current folder.
QStringList listedNames(QFileDialog* picker)
{
    QStringList names;
    // Found by the object name Qt gives the list in its own dialog. Without that widget, or before
    // it has a model, the result is an empty list, which callers polling for names read as "not
    // there yet".
    auto* view = picker->findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model())
        return names;
    // The view's model holds a tree of folders, and the root index is the folder now on show.
    // Counting rows under it, not under the top of the model, keeps the names to that folder.
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names.append(view->model()->index(row, 0, root).data().toString());
    return names;
}

using OpenFileCommand = MenuFixture;

TEST_F(OpenFileCommand, offersExactlyTheTwelveTypesInOrderFromTheDocumentsFolder)
{
    QFileDialog* picker = clickOpen();
    ASSERT_NE(picker, nullptr);

    QStringList expected;
    // Builds "*.py", "*.html" and so on, in the order of twelveTypes, for both the combined filter
    // and the single ones.
    for (const QString& type : twelveTypes)
        expected.append(QLatin1Char('*') + type);
    const QStringList filters = picker->nameFilters();
    // One combined filter, twelve single ones and the catch-all make 14. The check is fatal
    // because the loop below reads filters.at(i + 1), which would run past the end of a shorter
    // list.
    ASSERT_EQ(filters.size(), 1 + twelveTypes.size() + 1) << qPrintable(filters.join(QLatin1Char('\n')));
    EXPECT_EQ(patternsOf(filters.first()), expected) << "the first filter must list all twelve, in order";
    EXPECT_EQ(filters.first(), QStringLiteral("Supported files (%1)").arg(expected.join(QLatin1Char(' '))));
    EXPECT_EQ(picker->selectedNameFilter(), filters.first());
    // The combined filter sits at index 0, so type i is at i + 1: for i = 0 that is "PY files
    // (*.py)".
    for (qsizetype i = 0; i < twelveTypes.size(); ++i) {
        EXPECT_EQ(patternsOf(filters.at(i + 1)), QStringList { expected.at(i) });
        EXPECT_EQ(filters.at(i + 1), QStringLiteral("%1 files (%2)").arg(twelveTypes.at(i).mid(1).toUpper(), expected.at(i)));
    }
    // Every other file is one choice away, after the twelve.
    EXPECT_EQ(filters.last(), QStringLiteral("All files (*)"));
    // Leaves out the last filter, the one place where a catch-all pattern belongs.
    for (const QString& filter : filters.mid(0, filters.size() - 1)) {
        for (const QString& pattern : patternsOf(filter)) {
            EXPECT_FALSE(pattern == QLatin1String("*") || pattern == QLatin1String("*.*")) << "catch-all in " << qPrintable(filter);
            // Looking for the bare letters "doc" in either case covers *.doc, *.docx and *.DOCM
            // with one check.
            EXPECT_FALSE(pattern.contains(QLatin1String("doc"), Qt::CaseInsensitive)) << "Word type in " << qPrintable(filter);
        }
    }

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Both sides are made canonical so that a symbolic link on the way to the folder does not
    // count as a difference.
    EXPECT_EQ(QDir(picker->directory()).canonicalPath(), QDir(documents).canonicalPath());
    // Without a platform theme there is no desktop dialog: Qt's own is shown, with its widgets.
    EXPECT_TRUE(picker->findChild<QWidget*>(QStringLiteral("fileNameEdit")) != nullptr);
    EXPECT_EQ(picker->fileMode(), QFileDialog::ExistingFile);
    // Window modality blocks the parent's window, so the parent checked next is what decides which
    // window is held while the picker is open.
    EXPECT_EQ(picker->windowModality(), Qt::WindowModal);
    EXPECT_EQ(picker->parentWidget(), platform::Window::Current());
    cancel(picker);
}

TEST_F(OpenFileCommand, listsOnlyFilesOfTheTwelveTypes)
{
    // The files go where the picker starts, so the test needs no navigation inside the dialog.
    QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Upper-case extensions too: files from other systems often have them.
    const QStringList offered = { QStringLiteral("notes.txt"), QStringLiteral("main.rs"), QStringLiteral("tool.vbs"),
                                  QStringLiteral("README.TXT") };
    // Near misses as well as plain strangers: "style.css" begins its extension like ".cs", and
    // must not pass for it.
    const QStringList hidden = { QStringLiteral("letter.docx"), QStringLiteral("readme.md"), QStringLiteral("style.css"),
                                 QStringLiteral("noextension") };
    for (const QString& name : offered + hidden) {
        // Empty files are enough, since the list is judged by name alone. The QFile closes when it
        // leaves the loop body.
        QFile file(documents.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QFileDialog* picker = clickOpen();
    ASSERT_NE(picker, nullptr);
    // Qt fills the list in the background, so the offered names are awaited first. Checking for
    // hidden names straight away could pass on a list that is still empty.
    ASSERT_TRUE(waitUntil([&] {
        const QStringList names = listedNames(picker);
        return std::all_of(offered.begin(), offered.end(), [&](const QString& n) { return names.contains(n); });
    })) << qPrintable(listedNames(picker).join(QLatin1Char(' ')));
    for (const QString& name : hidden)
        EXPECT_FALSE(listedNames(picker).contains(name)) << qPrintable(name);
    cancel(picker);
    // These files lie in the documents folder and not in the fixture's folder_, so the test takes
    // them away itself; otherwise they would show up in a later picker opened there.
    for (const QString& name : offered + hidden)
        documents.remove(name);
}

TEST_F(OpenFileCommand, cancelReadsNothingAndLeavesTheMenuAsItWas)
{
    QFileDialog* picker = clickOpen();
    ASSERT_NE(picker, nullptr);
    cancel(picker);
    // The inner wait is given a time of 0, which leaves the repeating to waitUntil: it looks again
    // and again until no open picker is found.
    ASSERT_TRUE(waitUntil([&] { return !testing_support::waitForWindow<QFileDialog>(QStringLiteral("FileOpenPicker"), 0); }));
    // Give a read or a navigation every chance to happen before looking.
    QApplication::processEvents();
    EXPECT_EQ(currentPage(), menu());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(QLatin1Char('\n')));
}

// What stands at the chosen path in place of the file written there.
enum class Standing { File, NamedPipe, FileTooLargeForTheMemory };

// One way for a read to be refused. The test writes fileName with these bytes, then changes what
// stands there according to the two switches before or while the picker is answered.
struct RefusedFile {
    // Also becomes the suffix of the test's name, so it has to be made of letters, digits and
    // underscores.
    const char* name;
    const char* fileName;
    // For the named pipe these bytes are written and then removed with the file. For the file too
    // large for the memory, their count also sets the budget.
    QByteArray bytes;
    bool deletedWhenChosen;
    // A piece of the expected message, compared without regard to case, so "no such file" also
    // matches a message with a capital N.
    const char* reason;
    // Stands last with a default so that rows about ordinary files can leave it out.
    Standing standing = Standing::File;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const RefusedFile& c, std::ostream* os) { *os << c.name; }

class OpenFileThatFails : public MenuFixture, public ::testing::WithParamInterface<RefusedFile> { };

TEST_P(OpenFileThatFails, reportsTheErrorAndLeavesTheMenuWorking)
{
    const RefusedFile& c = GetParam();
    const QString path = writeFile(QLatin1String(c.fileName), c.bytes);
    if (c.standing == Standing::NamedPipe) {
        // Opening it to read would wait for a writer that never comes.
        QFile::remove(path);
        // mkfifo fails when the name is taken, which is why the file just written is removed
        // first. Mode 0600 lets the owner read and write it, so a refusal cannot be put down to
        // missing permission.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << std::strerror(errno);
    }
    // A failed ASSERT returns from the middle of the test, so the reset sits in a destructor. The
    // budget is set through a static call and would otherwise stay in force for the tests that
    // follow.
    struct BudgetReset {
        ~BudgetReset() { platform::MemoryBudget::setAvailableForTesting(std::nullopt); }
    } budgetReset;
    // The budget equals the file's size, 4000 bytes for the one row that uses it. The raw bytes
    // alone would just fit, so the refusal has to come from counting what holding the text takes
    // beyond them.
    if (c.standing == Standing::FileTooLargeForTheMemory)
        platform::MemoryBudget::setAvailableForTesting(c.bytes.size());
    QFileDialog* picker = clickOpen();
    ASSERT_NE(picker, nullptr);
    // Must be connected before the path is chosen, as fileSelected is sent when the dialog is
    // accepted. The path is captured by value, so the slot does not depend on the test's local
    // variable.
    if (c.deletedWhenChosen) {
        // Gone between the choice and the read, as when another program removes it.
        QObject::connect(picker, &QFileDialog::fileSelected, picker, [path] { QFile::remove(path); });
    }
    choose(picker, path);
    ASSERT_TRUE(waitForOutcome());

    // Exactly one message: a failure reported twice is as wrong here as one that is swallowed.
    ASSERT_EQ(errors_.size(), 1) << qPrintable(errors_.join(QLatin1Char('\n')));
    EXPECT_TRUE(errors_.first().contains(QLatin1String(c.fileName))) << qPrintable(errors_.first());
    EXPECT_TRUE(errors_.first().contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << qPrintable(errors_.first());
    EXPECT_EQ(currentPage(), menu());
    EXPECT_TRUE(menu()->isVisible());
    // The busy pointer has to be taken back on the failing path too, or it would stay over the
    // whole program.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The program goes on: the same command works again.
    QFileDialog* again = clickOpen();
    ASSERT_NE(again, nullptr);
    cancel(again);
}

// Some literals are split, as in "\xE9" "e\n", because a hex escape swallows the hex digits after
// it. The binary row states its length, 10, because a plain C string would end at the first NUL.
// In the invalid sequence, \xE2 calls for a continuation byte, but \x28 is an ordinary "(". The
// 4000 bytes of the last row are what the message shows as "4.0 kB".
INSTANTIATE_TEST_SUITE_P(
    Files, OpenFileThatFails,
    ::testing::Values(
        RefusedFile { "Latin1", "latin.txt", QByteArray("Cr\xE8me br\xFBl\xE9" "e\n"), false, "not UTF-8 text" },
        RefusedFile { "InvalidSequenceWithoutNul", "broken.py", QByteArray("print('\xE2\x28\xA1')\n"), false, "not UTF-8 text" },
        RefusedFile { "Binary", "data.json", QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0", 10), false, "NUL" },
        RefusedFile { "DeletedAfterChoosing", "gone.txt", QByteArray("text\n"), true, "no such file" },
        RefusedFile { "NamedPipe", "pipe.txt", QByteArray(), false, "a named pipe, not a regular file", Standing::NamedPipe },
        RefusedFile { "TooLargeForTheMemory", "large.txt", QByteArray(4000, 'x'), false, "4.0 kB, and holding it takes about",
                      Standing::FileTooLargeForTheMemory }),
    [](const auto& info) { return std::string(info.param.name); });

// A readable file and the paragraphs its editor must show. Line ends belong to bytes alone:
// paragraphs has the text between them, and an empty file still counts as one empty paragraph.
struct OpenedFile {
    const char* name;
    const char* fileName;
    QByteArray bytes;
    QStringList paragraphs;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// OpenedFile.
void PrintTo(const OpenedFile& c, std::ostream* os) { *os << c.name; }

class OpenFileThatReads : public MenuFixture, public ::testing::WithParamInterface<OpenedFile> { };

TEST_P(OpenFileThatReads, showsItsTextInANewEditorPage)
{
    const OpenedFile& c = GetParam();
    ASSERT_TRUE(openThroughMenu(writeFile(QLatin1String(c.fileName), c.bytes)));
    ASSERT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(QLatin1Char('\n')));
    // className() gives the name of the object's actual class, so a page derived from TypePage
    // would not pass.
    EXPECT_STREQ(currentPage()->metaObject()->className(), "Orvel_2_5::TypePage");
    // The page can be there before its text, hence the wait. The message guards against a missing
    // editor because it is built just when the wait has failed, perhaps for that very reason.
    ASSERT_TRUE(waitForParagraphs(c.paragraphs)) << qPrintable(editor() ? paragraphsOf(editor()).join(QLatin1Char('|')) : QStringLiteral("no editor"));
    // The opened text is where editing starts, not an edit of its own.
    EXPECT_FALSE(editor()->document()->isModified());
    EXPECT_FALSE(editor()->isReadOnly());
    // Polled because the pointer may be restored a little after the text appears.
    ASSERT_TRUE(waitUntil([] { return QApplication::overrideCursor() == nullptr; }));
}

// Encodes text as UTF-16 with the low byte first, behind the byte order mark FF FE. "é", U+00E9,
// becomes E9 00. A character beyond U+FFFF reaches the loop as two surrogates and is written as
// two units: U+1F600 is D83D DE00, so the bytes are 3D D8 00 DE.
QByteArray utf16le(const QString& text)
{
    QByteArray bytes("\xFF\xFE");
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Shared by the rows that differ in extension or line end, which shows that neither changes the
// paragraphs.
const QStringList threeLines = { QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") };

// CRLF must count as one line end, or an empty paragraph would appear between "one" and "two". A
// final line end does open one more, empty paragraph. The byte order marks must not show up as
// text, and the no-break space must not turn into a plain one. "\xA0" "b" is split because b is a
// hex digit.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenFileThatReads,
    ::testing::Values(
        OpenedFile { "TextFile", "notes.txt", QByteArray("one\ntwo\nthree"), threeLines },
        OpenedFile { "PythonFileTheSameWay", "script.py", QByteArray("one\ntwo\nthree"), threeLines },
        OpenedFile { "WindowsLineEnds", "crlf.cs", QByteArray("one\r\ntwo\r\nthree"), threeLines },
        OpenedFile { "OldMacLineEnds", "cr.java", QByteArray("one\rtwo\rthree"), threeLines },
        OpenedFile { "FinalLineEndGivesAnEmptyLastParagraph", "end.rs", QByteArray("one\ntwo\nthree\n"),
                     threeLines + QStringList { QString() } },
        OpenedFile { "Utf16WithMark", "wide.html", utf16le(QString::fromUtf8("h\xC3\xA9llo\nw\xC3\xB6rld \xF0\x9F\x98\x80")),
                     { QString::fromUtf8("h\xC3\xA9llo"), QString::fromUtf8("w\xC3\xB6rld \xF0\x9F\x98\x80") } },
        OpenedFile { "Utf8WithMark", "data.json", QByteArray("\xEF\xBB\xBF{\"caf\xC3\xA9\": 1}\n[]"),
                     { QString::fromUtf8("{\"caf\xC3\xA9\": 1}"), QStringLiteral("[]") } },
        OpenedFile { "NoBreakSpacesAndTabsKept", "page.php", QByteArray("a\xC2\xA0" "b\tc"), { QString::fromUtf8("a\xC2\xA0" "b\tc") } },
        OpenedFile { "EmptyFile", "empty.vbs", QByteArray(), { QString() } }),
    [](const auto& info) { return std::string(info.param.name); });

// Leaves the editor for the main menu the way a person does: Back, then Continue in the warning.
void leaveEditor(platform::Page* page)
{
    // A failed ASSERT leaves this helper but not the test that called it. The caller therefore
    // waits for the menu itself before it goes on.
    auto* back = page->findChild<QToolButton*>(QStringLiteral("BackButton"));
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    // The warning is a window of its own that opens in answer to the click, so it is awaited
    // rather than looked up at once.
    QWidget* warning = testing_support::waitForWindow<QWidget>(QStringLiteral("ContentDialog"));
    ASSERT_NE(warning, nullptr);
    auto* proceed = warning->findChild<QPushButton*>(QStringLiteral("PrimaryButton"));
    ASSERT_NE(proceed, nullptr);
    QTest::mouseClick(proceed, Qt::LeftButton);
}

TEST_F(OpenFileCommand, leavesTheNewFileCommandWithAnEmptyEditor)
{
    // Some text has to be opened first: the point is that it does not come back in the next
    // editor.
    ASSERT_TRUE(openThroughMenu(writeFile(QStringLiteral("notes.txt"), "some text\nmore text")));
    ASSERT_TRUE(waitForParagraphs({ QStringLiteral("some text"), QStringLiteral("more text") }));

    leaveEditor(currentPage());
    // The menu is recognised by its class, so it does not matter whether the page is the one the
    // test began with or a new one.
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<Orvel_2_5::MainOrv1Menu*>(currentPage()) != nullptr; }));
    auto* newFile = currentPage()->findChild<platform::Button*>(QStringLiteral("NewFile1"));
    ASSERT_NE(newFile, nullptr);
    QTest::mouseClick(newFile, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return editor() != nullptr; }));
    // An empty document still has one paragraph, so the expected list holds one empty string and
    // is not itself empty.
    EXPECT_EQ(paragraphsOf(editor()), QStringList { QString() });
    EXPECT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(QLatin1Char('\n')));
}

TEST_F(OpenFileCommand, opensATextThatEditsAndSavesBackWithItsFirstLineEnd)
{
    // CRLF comes first and LF second, so a save that kept each line end, or used the last kind,
    // would give other bytes. The final LF also makes an empty third paragraph.
    ASSERT_TRUE(openThroughMenu(writeFile(QStringLiteral("draft.txt"), "first line\r\nsecond line\n")));
    ASSERT_TRUE(waitForParagraphs({ QStringLiteral("first line"), QStringLiteral("second line"), QString() }));

    platform::RichEditBox* edit = editor();
    edit->setFocus();
    // Ctrl+End puts the cursor in that empty third paragraph, so the typed words fill it without
    // adding a line end.
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("third line"));

    auto* save = currentPage()->findChild<QToolButton*>(QStringLiteral("DiskImage"));
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    auto* picker = testing_support::waitForWindow<QFileDialog>(QStringLiteral("FileSavePicker"));
    ASSERT_NE(picker, nullptr);
    // With the folder set here, a bare file name is enough in the name field.
    picker->setDirectory(folder_.path());
    auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    // The keys go to the active dialog, as a person's do: the dialog proposes draft.txt, which
    // it lets go of once a name is typed over it in the focused name field.
    picker->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    name->setFocus();
    // The typed name has to replace the proposed one and not be added to it.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("saved.py"));
    QTest::keyClick(name, Qt::Key_Return);

    const QString savedPath = folder_.filePath(QStringLiteral("saved.py"));
    QByteArray saved;
    // The file may not exist yet, or may exist and still be empty, so each round opens it afresh
    // and goes on until there are bytes. They stay in saved for the comparison below.
    ASSERT_TRUE(waitUntil([&] {
        QFile file(savedPath);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        saved = file.readAll();
        return !saved.isEmpty();
    })) << qPrintable(errors_.join(QLatin1Char('\n')));
    // The file mixed CRLF and LF: it is written with its first kind throughout.
    EXPECT_EQ(saved, QByteArray("first line\r\nsecond line\r\nthird line"));
    EXPECT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(QLatin1Char('\n')));
}

// A file whose read waits, once it is open, until the test lets it go on: the test can look at
// the window while a read is in progress, however fast the machine is.
class SlowFile {
public:
    SlowFile(const QString& path, const QByteArray& content)
    {
        // Closed at the end of the constructor, so the content is on disk before a picker can
        // choose the file.
        QFile file(path);
        // A file that cannot be opened is not written to, and a short or failed write gives a
        // count other than content.size(). Both leave made_ false for the test to check.
        made_ = file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
        // There is one hook, set through a static call, so a second SlowFile alive at the same
        // time would replace it. It captures this for the sake of gate_, which is why the
        // destructor takes it out again.
        platform::FileIO::setReadHookForTesting([this, path](const QString& read) {
            // Reads of other paths pass without waiting. For this one, acquire() blocks the thread
            // that reads, so the window can keep answering only if that is not the interface
            // thread.
            if (read == path)
                gate_.acquire();
        });
    }
    ~SlowFile()
    {
        // A test that stopped early must not leave the reader waiting.
        release();
        platform::FileIO::setReadHookForTesting({});
    }
    bool made() const { return made_; }
    // Lets the read go on.
    void release() { gate_.release(); }

private:
    // Starts without a permit, so the read waits. A permit given before the reader arrives is
    // kept, so it does not matter which side comes first, and the destructor's extra release does
    // no harm after a test has released.
    QSemaphore gate_;
    bool made_ = false;
};

TEST_F(OpenFileCommand, showsABusyPointerAndKeepsTheWindowAnsweringWhileTheReadIsSlow)
{
    SlowFile slow(folder_.filePath(QStringLiteral("slow.txt")), "at last\n");
    ASSERT_TRUE(slow.made());
    QFileDialog* picker = clickOpen();
    ASSERT_NE(picker, nullptr);
    choose(picker, folder_.filePath(QStringLiteral("slow.txt")));

    // Tested for null first, since there is no override pointer until the read begins. That the
    // polling sees the busy shape at all shows the interface thread is not the one held at the
    // gate.
    ASSERT_TRUE(waitUntil([] { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor; }))
        << "no busy pointer while the file is being read";
    EXPECT_EQ(currentPage(), menu());
    EXPECT_TRUE(menu()->isEnabled());

    // Comes after the checks above, which mean something only while the read is still held.
    slow.release();
    ASSERT_TRUE(waitForParagraphs({ QStringLiteral("at last"), QString() }));
    EXPECT_TRUE(waitUntil([] { return QApplication::overrideCursor() == nullptr; }));
    EXPECT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(QLatin1Char('\n')));
}

TEST_F(OpenFileCommand, staysOnThePageThePersonWentToWhileTheReadWasRunning)
{
    SlowFile slow(folder_.filePath(QStringLiteral("slow.txt")), "too late\n");
    ASSERT_TRUE(slow.made());
    QFileDialog* picker = clickOpen();
    ASSERT_NE(picker, nullptr);
    choose(picker, folder_.filePath(QStringLiteral("slow.txt")));
    // The picker is modal to the window, so a click on the settings button would be lost while it
    // is still open.
    ASSERT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); }));

    auto* settings = menu()->findChild<platform::Button*>(QStringLiteral("SettingsButton"));
    ASSERT_NE(settings, nullptr);
    QTest::mouseClick(settings, Qt::LeftButton);
    // Waits until menu() no longer finds a menu page, so the read is released only once its
    // starting page has been left.
    ASSERT_TRUE(waitUntil([this] { return currentPage() != menu() && !menu(); }, 5000)) << "the menu page was not left";
    platform::Page* settingsPage = currentPage();

    slow.release();
    // The read has no visible result here, so the pointer going back to normal serves as the sign
    // that it has ended.
    EXPECT_TRUE(waitUntil([] { return QApplication::overrideCursor() == nullptr; }));
    // Give a late navigation every chance to happen before looking.
    QApplication::processEvents();
    EXPECT_EQ(currentPage(), settingsPage);
    EXPECT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(QLatin1Char('\n')));
}

} // namespace
} // namespace import_tests
