// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's open command, driven as a person uses it: the open button, the real picker
// answered by typing a path, and what the window shows afterwards.
#include "MenuFixture.h"

#include "support/LaunchedApp.h"
#include "support/QtTestMain.h"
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

using namespace import_tests;
using testing_support::waitUntil;

namespace {

// The order counts: the picker's first filter and the single-type filters after it are compared
// with this list position by position. Entries keep their dot because both parts are built from
// it: ".py" becomes the pattern "*.py" and, without the dot and in capitals, the label "PY files".
const QStringList twelveTypes = { QStringLiteral(".py"), QStringLiteral(".html"), QStringLiteral(".json"),
                                  QStringLiteral(".js"), QStringLiteral(".c"), QStringLiteral(".cc"),
                                  QStringLiteral(".cs"), QStringLiteral(".java"), QStringLiteral(".rs"),
                                  QStringLiteral(".txt"), QStringLiteral(".php"), QStringLiteral(".vbs") };

// The patterns inside one name filter: "Label (*.a *.b)" gives {"*.a", "*.b"}.
QStringList patternsOf(const QString& filter)
{
    // Tied to the end of the string, so a label may hold parentheses of its own and just the last
    // group is read as patterns. The object is static, so the expression is built once.
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)$"));
    const QRegularExpressionMatch match = inParentheses.match(filter);
    // A filter without a closing group counts as one bare pattern. Skipping empty parts means that
    // doubled spaces between patterns don't produce an empty one.
    return match.hasMatch() ? match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList { filter };
}

// The names the picker's file list shows in its current folder.
QStringList listedNames(QFileDialog* picker)
{
    QStringList names;
    // "listView" is the object name inside Qt's own file dialog. Where that widget is missing the
    // result is an empty list, which a waiting caller takes as "nothing listed yet".
    auto* view = picker->findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model())
        return names;
    // The view's root is the folder on show, so rows are counted beneath it. Counting from the
    // model's top would give other levels of the file system instead.
    const QModelIndex root = view->rootIndex();
    // Qt's file model fills in the background, so an early call can return a part of the folder.
    // Callers have to poll for the names they expect before they draw conclusions from a missing
    // one.
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names.append(view->model()->index(row, 0, root).data().toString());
    return names;
}

// What stands at the chosen path in place of the file written there.
enum class Standing { File, NamedPipe, FileTooLargeForTheMemory };

QByteArray utf16le(const QString& text)
{
    // Starts with the byte order mark FF FE. The literal holds no zero byte, so taking its length
    // from the terminator is right here, which it would not be for the encoded text.
    QByteArray bytes("\xFF\xFE");
    // Goes by UTF-16 units, low byte first: "h" (U+0068) becomes 68 00. A character beyond U+FFFF
    // is two units in a QString, so U+1F600 goes out as D83D DE00, in bytes 3D D8 00 DE.
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Shared by the rows that differ in file type or line ends, so that they are all held to the same
// result.
const QStringList threeLines = { QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") };

// Leaves the editor for the main menu the way a person does: Back, then Continue in the warning.
void leaveEditor(platform::Page* page)
{
    // A failed check here returns from this helper alone. The test is marked as failed, but its
    // caller runs on.
    auto* back = page->findChild<QToolButton*>(QStringLiteral("BackButton"));
    QVERIFY(back != nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    // The warning appears in answer to the click, so it is waited for by its object name rather
    // than looked up at once.
    QWidget* warning = testing_support::waitForWindow<QWidget>(QStringLiteral("ContentDialog"));
    QVERIFY(warning != nullptr);
    auto* proceed = warning->findChild<QPushButton*>(QStringLiteral("PrimaryButton"));
    QVERIFY(proceed != nullptr);
    // Returns straight after the click, without waiting for the page to change. The caller must
    // wait for the menu itself.
    QTest::mouseClick(proceed, Qt::LeftButton);
}

// A file whose read waits, once it is open, until the test lets it go on: the test can look at
// the window while a read is in progress, however fast the machine is.
class SlowFile {
public:
    // Writes the file and then sets the hook, so both are in place before a test picks the path.
    // The hook holds a pointer to this object, which therefore has to outlive the reads it slows.
    SlowFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        // True when every byte was taken, not just when the file could be created. A short write
        // would otherwise show up later as wrong text in the editor.
        made_ = file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
        platform::FileIO::setReadHookForTesting([this, path](const QString& read) {
            // Other files pass without waiting. The paths are compared as plain strings, so a test
            // must choose the file by the same spelling it gave the constructor.
            if (read == path)
                gate_.acquire();
        });
    }
    // Letting the reader go comes first, then the hook is taken away. After a test that already
    // called release() this adds a second permit, which nothing uses and which goes with the
    // semaphore.
    ~SlowFile()
    {
        // A test that stopped early must not leave the reader waiting.
        release();
        // An empty function removes the hook, so later reads don't call into an object that no
        // longer exists.
        platform::FileIO::setReadHookForTesting({});
    }
    // Checked by the tests before they open the picker, so a file that could not be written fails
    // there and not as a read that went wrong.
    bool made() const { return made_; }
    // Lets the read go on.
    void release() { gate_.release(); }

private:
    // Starts without permits, so the first acquire() blocks until release() is called. If
    // release() comes first, the permit is kept and the read goes straight through.
    QSemaphore gate_;
    bool made_ = false;
};

} // namespace

// Lets the enum travel through a data column and QFETCH. The macro has to stand outside every
// namespace, hence its place after the unnamed one.
Q_DECLARE_METATYPE(Standing)

class OpenFileTest : public QObject, private MenuFixture {
    Q_OBJECT

    QString errorList() const { return errors_.join(QLatin1Char('\n')); }

private Q_SLOTS:
    // Qt Test runs this once, before the first test. The two functions below run around every test
    // and every data row, so each row starts from a menu set up anew.
    void initTestCase() { testing_support::launchApp(); }
    void init() { setUpMenu(); }
    void cleanup() { tearDownMenu(); }

    void offersExactlyTheTwelveTypesInOrderFromTheDocumentsFolder()
    {
        QFileDialog* picker = clickOpen();
        QVERIFY(picker != nullptr);

        QStringList expected;
        for (const QString& type : twelveTypes)
            expected.append(QLatin1Char('*') + type);
        const QStringList filters = picker->nameFilters();
        // One filter for all types, twelve single ones and the catch-all make 14. The size is
        // checked first because the loop below reads up to index 12 and would run off a shorter
        // list.
        QVERIFY2(filters.size() == 1 + twelveTypes.size() + 1, qPrintable(filters.join(QLatin1Char('\n'))));
        QVERIFY2(patternsOf(filters.first()) == expected, "the first filter must list all twelve, in order");
        QCOMPARE(filters.first(), QStringLiteral("Supported files (%1)").arg(expected.join(QLatin1Char(' '))));
        // The combined filter is also the one in force when the picker opens, so a person sees all
        // twelve types without choosing anything.
        QCOMPARE(picker->selectedNameFilter(), filters.first());
        // Filter i + 1 belongs to type i, as index 0 is the combined one. For i = 0 that is "PY
        // files (*.py)".
        for (qsizetype i = 0; i < twelveTypes.size(); ++i) {
            QCOMPARE(patternsOf(filters.at(i + 1)), QStringList { expected.at(i) });
            QCOMPARE(filters.at(i + 1), QStringLiteral("%1 files (%2)").arg(twelveTypes.at(i).mid(1).toUpper(), expected.at(i)));
        }
        // Every other file is one choice away, after the twelve.
        QCOMPARE(filters.last(), QStringLiteral("All files (*)"));
        // Leaves out the last filter, the one place where a catch-all belongs.
        for (const QString& filter : filters.mid(0, filters.size() - 1)) {
            for (const QString& pattern : patternsOf(filter)) {
                QVERIFY2(!(pattern == QLatin1String("*") || pattern == QLatin1String("*.*")), qPrintable(QStringLiteral("catch-all in ") + filter));
                // Looks for "doc" anywhere in the pattern, so "*.docx" is caught as well as
                // "*.doc".
                QVERIFY2(!pattern.contains(QLatin1String("doc"), Qt::CaseInsensitive), qPrintable(QStringLiteral("Word type in ") + filter));
            }
        }

        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Canonical paths resolve symbolic links and "..", so two spellings of the same folder
        // compare equal.
        QCOMPARE(QDir(picker->directory()).canonicalPath(), QDir(documents).canonicalPath());
        // Without a platform theme there is no desktop dialog: Qt's own is shown, with its widgets.
        QVERIFY(picker->findChild<QWidget*>(QStringLiteral("fileNameEdit")) != nullptr);
        QCOMPARE(picker->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(picker->windowModality(), Qt::WindowModal);
        QCOMPARE(picker->parentWidget(), platform::Window::Current());
        cancel(picker);
    }

    void listsOnlyFilesOfTheTwelveTypes()
    {
        QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        // Upper-case extensions too: files from other systems often have them.
        const QStringList offered = { QStringLiteral("notes.txt"), QStringLiteral("main.rs"), QStringLiteral("tool.vbs"),
                                      QStringLiteral("README.TXT") };
        // Names close to the offered ones in kind: a Word file, two other text formats and a name
        // without any extension.
        const QStringList hidden = { QStringLiteral("letter.docx"), QStringLiteral("readme.md"), QStringLiteral("style.css"),
                                     QStringLiteral("noextension") };
        for (const QString& name : offered + hidden) {
            // Empty files do, since the picker filters by name. Each is closed when it goes out of
            // scope, before the picker opens.
            QFile file(documents.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        QFileDialog* picker = clickOpen();
        QVERIFY(picker != nullptr);
        // Waits for the offered names first. Once they are listed the folder has been read, which
        // gives the check for hidden names below its meaning: on a list still empty it would pass
        // for nothing.
        QVERIFY2(waitUntil([&] {
            const QStringList names = listedNames(picker);
            return std::all_of(offered.begin(), offered.end(), [&](const QString& n) { return names.contains(n); });
        }), qPrintable(listedNames(picker).join(QLatin1Char(' '))));
        for (const QString& name : hidden)
            QVERIFY2(!listedNames(picker).contains(name), qPrintable(name));
        cancel(picker);
        // Cleared away so that a later test doesn't find these files in the documents folder.
        for (const QString& name : offered + hidden)
            documents.remove(name);
    }

    void cancelReadsNothingAndLeavesTheMenuAsItWas()
    {
        QFileDialog* picker = clickOpen();
        QVERIFY(picker != nullptr);
        cancel(picker);
        // The 0 asks for a look without waiting, and the outer wait repeats it until the picker is
        // gone. With a timeout of its own the lookup would wait for a window that is meant to be
        // absent.
        QVERIFY(waitUntil([&] { return !testing_support::waitForWindow<QFileDialog>(QStringLiteral("FileOpenPicker"), 0); }));
        // Give a read or a navigation every chance to happen before looking.
        QApplication::processEvents();
        QCOMPARE(currentPage(), menu());
        QVERIFY(menu()->isVisible());
        QVERIFY2(errors_.isEmpty(), qPrintable(errorList()));
    }

    void reportsTheErrorOfAFileThatFailsAndLeavesTheMenuWorking_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("deletedWhenChosen");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<Standing>("standing");
        // Three bytes follow the mark, and UTF-16 text needs an even number. The length 5 is given
        // because the literal holds a zero byte: without it the array would end after "p", at
        // three bytes.
        QTest::newRow("Utf16MarkThenOddLength") << QStringLiteral("broken.py") << QByteArray("\xFF\xFEp\0r", 5) << false
                                                << QStringLiteral("not UTF-16LE text") << Standing::File;
        // The file is there when its path is typed, so the picker accepts it. The test removes it
        // when the picker reports the choice.
        QTest::newRow("DeletedAfterChoosing") << QStringLiteral("gone.txt") << QByteArray("text\n") << true
                                              << QStringLiteral("no such file") << Standing::File;
        QTest::newRow("NamedPipe") << QStringLiteral("pipe.txt") << QByteArray() << false
                                   << QStringLiteral("a named pipe, not a regular file") << Standing::NamedPipe;
        // The file's 4000 bytes read as "4.0 kB" in units of 1000. The test sets the available
        // memory to the same 4000, which is too little because holding the text takes more than
        // the file's own size.
        QTest::newRow("TooLargeForTheMemory") << QStringLiteral("large.txt") << QByteArray(4000, 'x') << false
                                              << QStringLiteral("4.0 kB, and holding it takes about") << Standing::FileTooLargeForTheMemory;
    }

    void reportsTheErrorOfAFileThatFailsAndLeavesTheMenuWorking()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, deletedWhenChosen);
        QFETCH(QString, reason);
        QFETCH(Standing, standing);
        const QString path = writeFile(fileName, bytes);
        if (standing == Standing::NamedPipe) {
            // Opening it to read would wait for a writer that never comes.
            QFile::remove(path);
            // The regular file has to be gone first, as mkfifo fails on a path that exists. Mode
            // 0600 lets the owner read and write the pipe.
            QVERIFY2(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0, std::strerror(errno));
        }
        // Takes the memory limit back in a destructor because a failed check leaves the function
        // early. Without it the small limit would carry over into later rows and tests.
        struct BudgetReset {
            ~BudgetReset() { platform::MemoryBudget::setAvailableForTesting(std::nullopt); }
        } budgetReset;
        if (standing == Standing::FileTooLargeForTheMemory)
            platform::MemoryBudget::setAvailableForTesting(bytes.size());
        QFileDialog* picker = clickOpen();
        QVERIFY(picker != nullptr);
        if (deletedWhenChosen) {
            // Gone between the choice and the read, as when another program removes it.
            QObject::connect(picker, &QFileDialog::fileSelected, picker, [path] { QFile::remove(path); });
        }
        choose(picker, path);
        // An error counts as an outcome here as much as a new page does, since these rows end on
        // the menu.
        QVERIFY(waitForOutcome());

        // Exactly one report: none would mean a silent failure, two the same failure told twice.
        QVERIFY2(errors_.size() == 1, qPrintable(errorList()));
        QVERIFY2(errors_.first().contains(fileName), qPrintable(errors_.first()));
        QVERIFY2(errors_.first().contains(reason, Qt::CaseInsensitive), qPrintable(errors_.first()));
        QCOMPARE(currentPage(), menu());
        QVERIFY(menu()->isVisible());
        // The busy pointer has to be taken back on the failing path too, or it would stay over the
        // whole program.
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // The program goes on: the same command works again.
        QFileDialog* again = clickOpen();
        QVERIFY(again != nullptr);
        cancel(again);
    }

    void showsTheTextOfAFileThatReadsInANewEditorPage_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("paragraphs");
        QTest::newRow("TextFile") << QStringLiteral("notes.txt") << QByteArray("one\ntwo\nthree") << threeLines;
        QTest::newRow("PythonFileTheSameWay") << QStringLiteral("script.py") << QByteArray("one\ntwo\nthree") << threeLines;
        QTest::newRow("WindowsLineEnds") << QStringLiteral("crlf.cs") << QByteArray("one\r\ntwo\r\nthree") << threeLines;
        QTest::newRow("OldMacLineEnds") << QStringLiteral("cr.java") << QByteArray("one\rtwo\rthree") << threeLines;
        // A line end separates paragraphs, so text after the last one is a paragraph even when
        // empty: three line ends give four paragraphs.
        QTest::newRow("FinalLineEndGivesAnEmptyLastParagraph") << QStringLiteral("end.rs") << QByteArray("one\ntwo\nthree\n")
                                                               << threeLines + QStringList { QString() };
        // Holds an accented letter, which fits one UTF-16 unit, and an emoji, which needs two.
        // Both have to come back whole.
        QTest::newRow("Utf16WithMark") << QStringLiteral("wide.html")
                                       << utf16le(QString::fromUtf8("h\xC3\xA9llo\nw\xC3\xB6rld \xF0\x9F\x98\x80"))
                                       << QStringList { QString::fromUtf8("h\xC3\xA9llo"), QString::fromUtf8("w\xC3\xB6rld \xF0\x9F\x98\x80") };
        // The three mark bytes EF BB BF are absent from the expected text: the first paragraph
        // starts at the brace.
        QTest::newRow("Utf8WithMark") << QStringLiteral("data.json") << QByteArray("\xEF\xBB\xBF{\"caf\xC3\xA9\": 1}\n[]")
                                      << QStringList { QString::fromUtf8("{\"caf\xC3\xA9\": 1}"), QStringLiteral("[]") };
        // E8 followed by "m" is not valid UTF-8, so the bytes have to be read as Latin-1. The
        // literal is split before the last "e" because a hex escape would take that letter as
        // another digit.
        QTest::newRow("Latin1Detected") << QStringLiteral("latin.txt") << QByteArray("Cr\xE8me br\xFBl\xE9" "e\n")
                                        << QStringList { QString::fromUtf8("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e"), QString() };
        // C2 A0 is the no-break space U+00A0, which QTextDocument's plain text turns into an
        // ordinary space. Comparing the paragraphs with it in place shows that it survives.
        QTest::newRow("NoBreakSpacesAndTabsKept") << QStringLiteral("page.php") << QByteArray("a\xC2\xA0" "b\tc")
                                                  << QStringList { QString::fromUtf8("a\xC2\xA0" "b\tc") };
        // No bytes still give one empty paragraph, as a text document has at least one block.
        QTest::newRow("EmptyFile") << QStringLiteral("empty.vbs") << QByteArray() << QStringList { QString() };
    }

    void showsTheTextOfAFileThatReadsInANewEditorPage()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, paragraphs);
        QVERIFY(openThroughMenu(writeFile(fileName, bytes)));
        QVERIFY2(errors_.isEmpty(), qPrintable(errorList()));
        // Compares the class name with its namespace, so the check tells this page from another
        // page that also holds an editor.
        QCOMPARE(currentPage()->metaObject()->className(), "Orvel_2_5::TypePage");
        // The page can be up before its text is in, so the paragraphs are waited for.
        QVERIFY2(waitForParagraphs(paragraphs),
                 qPrintable(editor() ? paragraphsOf(editor()).join(QLatin1Char('|')) : QStringLiteral("no editor")));
        // The opened text is where editing starts, not an edit of its own.
        QVERIFY(!editor()->document()->isModified());
        QVERIFY(!editor()->isReadOnly());
        QVERIFY(waitUntil([] { return QApplication::overrideCursor() == nullptr; }));
    }

    void leavesTheNewFileCommandWithAnEmptyEditor()
    {
        // A file is opened first so that there is earlier text which the new-file command could
        // wrongly bring back.
        QVERIFY(openThroughMenu(writeFile(QStringLiteral("notes.txt"), "some text\nmore text")));
        QVERIFY(waitForParagraphs({ QStringLiteral("some text"), QStringLiteral("more text") }));

        leaveEditor(currentPage());
        // Found by type on the page now shown, since menu() turns null once the menu page has been
        // left, as the slow-read test below relies on.
        QVERIFY(waitUntil([this] { return qobject_cast<Orvel_2_5::MainOrv1Menu*>(currentPage()) != nullptr; }));
        auto* newFile = currentPage()->findChild<platform::Button*>(QStringLiteral("NewFile1"));
        QVERIFY(newFile != nullptr);
        QTest::mouseClick(newFile, Qt::LeftButton);
        QVERIFY(waitUntil([this] { return editor() != nullptr; }));
        // One empty paragraph is how an empty document reads; nothing of notes.txt may be left in
        // it.
        QCOMPARE(paragraphsOf(editor()), QStringList { QString() });
        QVERIFY2(errors_.isEmpty(), qPrintable(errorList()));
    }

    void opensATextThatEditsAndSavesBackWithItsFirstLineEnd()
    {
        QVERIFY(openThroughMenu(writeFile(QStringLiteral("draft.txt"), "first line\r\nsecond line\n")));
        // The final line end makes an empty third paragraph, which is where the typing below goes.
        QVERIFY(waitForParagraphs({ QStringLiteral("first line"), QStringLiteral("second line"), QString() }));

        platform::RichEditBox* edit = editor();
        edit->setFocus();
        // Ctrl+End moves to the end of the document. Without it the keys would go in wherever the
        // cursor stood after loading.
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("third line"));

        auto* save = currentPage()->findChild<QToolButton*>(QStringLiteral("DiskImage"));
        QVERIFY(save != nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        auto* picker = testing_support::waitForWindow<QFileDialog>(QStringLiteral("FileSavePicker"));
        QVERIFY(picker != nullptr);
        picker->setDirectory(folder_->path());
        auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        // The keys go to the active dialog, as a person's do: the dialog proposes draft.txt, which
        // it lets go of once a name is typed over it in the focused name field.
        picker->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(picker));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("saved.py"));
        QTest::keyClick(name, Qt::Key_Return);

        const QString savedPath = folder_->filePath(QStringLiteral("saved.py"));
        QByteArray saved;
        // The file can exist before its content has been written, so an empty read counts as not
        // yet saved.
        QVERIFY2(waitUntil([&] {
            QFile file(savedPath);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            saved = file.readAll();
            return !saved.isEmpty();
        }), qPrintable(errorList()));
        // The file mixed CRLF and LF: it is written with its first kind throughout.
        QCOMPARE(saved, QByteArray("first line\r\nsecond line\r\nthird line"));
        QVERIFY2(errors_.isEmpty(), qPrintable(errorList()));
    }

    void showsABusyPointerAndKeepsTheWindowAnsweringWhileTheReadIsSlow()
    {
        // Made before the picker opens, so the hook is in place when the read starts.
        SlowFile slow(folder_->filePath(QStringLiteral("slow.txt")), "at last\n");
        QVERIFY(slow.made());
        QFileDialog* picker = clickOpen();
        QVERIFY(picker != nullptr);
        choose(picker, folder_->filePath(QStringLiteral("slow.txt")));

        // No override cursor at all reads as null, so that is tested before the shape. The read
        // stands at the gate, so this state can't slip by unseen.
        QVERIFY2(waitUntil([] { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor; }),
                 "no busy pointer while the file is being read");
        // The read can't have finished yet, so the menu must still be the page on show and take
        // input.
        QCOMPARE(currentPage(), menu());
        QVERIFY(menu()->isEnabled());

        slow.release();
        QVERIFY(waitForParagraphs({ QStringLiteral("at last"), QString() }));
        QVERIFY(waitUntil([] { return QApplication::overrideCursor() == nullptr; }));
        QVERIFY2(errors_.isEmpty(), qPrintable(errorList()));
    }

    void staysOnThePageThePersonWentToWhileTheReadWasRunning()
    {
        SlowFile slow(folder_->filePath(QStringLiteral("slow.txt")), "too late\n");
        QVERIFY(slow.made());
        QFileDialog* picker = clickOpen();
        QVERIFY(picker != nullptr);
        choose(picker, folder_->filePath(QStringLiteral("slow.txt")));
        // The picker is modal to the window. A click on the settings button would be swallowed
        // while it is still open.
        QVERIFY(waitUntil([] { return !QApplication::activeModalWidget(); }));

        auto* settings = menu()->findChild<platform::Button*>(QStringLiteral("SettingsButton"));
        QVERIFY(settings != nullptr);
        QTest::mouseClick(settings, Qt::LeftButton);
        QVERIFY2(waitUntil([this] { return currentPage() != menu() && !menu(); }, 5000), "the menu page was not left");
        // Kept to compare with after the read has ended: the page must be this very object, not
        // just another settings page.
        platform::Page* settingsPage = currentPage();

        slow.release();
        // The busy pointer going away is the sign that the read has ended, since no page or error
        // will show it.
        QVERIFY(waitUntil([] { return QApplication::overrideCursor() == nullptr; }));
        // Give a late navigation every chance to happen before looking.
        QApplication::processEvents();
        QCOMPARE(currentPage(), settingsPage);
        // Text that arrives after the person has moved on is dropped without an error.
        QVERIFY2(errors_.isEmpty(), qPrintable(errorList()));
    }
};

ORVEL_TEST_MAIN(OpenFileTest)

#include "tst_open_file.moc"
