// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EditorTestSupport.h"
#include "editor/TypePage.h"

#include "platform/errors/Error.h"
#include "platform/io/FileSavePicker.h"
#include "platform/shell/Window.h"

#include <QFileInfo>

#include <memory>

using namespace platform;
using namespace editor_testing;
using testing_support::runTask;
using testing_support::waitUntil;

namespace {

// The picker the editor page opens.
FileSavePicker editorsPicker()
{
    return Orvel_2_5::TypePage::savePicker();
}

// Runs the picker while answer() plays the user, and gives the path picked ("" for none).
template <class Answer>
QString pick(const FileSavePicker& picker, Answer answer)
{
    // Armed before runTask(), which does not return until the pick is over; the zero-delay shot is
    // what lets answer() act while the dialog is open. The lambda holds a copy of answer, and
    // locals that a caller's answer captured by reference stay valid, since pick() has not
    // returned yet.
    QTimer::singleShot(0, [answer] {
        QFileDialog* dialog = waitForSavePicker();
        // Without a dialog answer() is skipped, so checks placed inside it do not run. A test that
        // must notice this needs a check after pick() as well, as with shown in the first test.
        if (dialog)
            answer(dialog);
    });
    const std::shared_ptr<StorageFile> file = runTask(picker.PickSaveFileAsync());
    // A cancelled pick comes back as a null file. The null QString made from it equals the
    // QString() that the tests compare with.
    return file ? file->Path() : QString();
}

} // namespace

// Tests the save dialog from the outside: most tests take the editor page's own picker, let pick()
// open it, answer the dialog with simulated keys and clicks, and compare the path that comes back.
// They share the documents folder, where the dialog starts and against which typed names resolve,
// so cleanup() removes its files after each test function and data row. Tests on the list of
// choices work on the picker alone and open no dialog.
class FileSavePickerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }
    void cleanup()
    {
        // A dialog a failed test left open would hold its coroutine until the process ends.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // topLevelWidgets() also holds hidden windows and other kinds of widget. The cast
            // gives null for the latter, and a hidden dialog has nothing left to reject.
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        }
        // Qt Test calls cleanup() after each data row too, so the old.py written for one row is
        // gone before the next row starts.
        QDir documents(documentsFolder());
        for (const QString& name : documents.entryList(QDir::Files))
            documents.remove(name);
    }

    void dialogShouldOfferTheChoicesInOrderInTheDocumentsFolder()
    {
        // Filled in while the dialog is open and compared after pick() returns. By then shown is
        // just tested against null, not dereferenced, as the dialog may be gone.
        QFileDialog* shown = nullptr;
        QStringList filters;
        QString selectedFilter;
        QString proposed;
        QString folder;
        const QString picked = pick(editorsPicker(), [&](QFileDialog* dialog) {
            shown = dialog;
            filters = dialog->nameFilters();
            selectedFilter = dialog->selectedNameFilter();
            // The edit may be null here: the check that it exists comes two statements later, and
            // this line must not crash before it.
            proposed = fileNameEdit(dialog) ? fileNameEdit(dialog)->text() : QString();
            folder = dialog->directory().absolutePath();
            // Without a platform theme there is no desktop dialog: Qt's own is shown.
            QVERIFY(fileNameEdit(dialog) && fileNameEdit(dialog)->isVisible());
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->windowModality(), Qt::WindowModal);
            QCOMPARE(dialog->parentWidget(), Window::Current());
            // Has to be reached for pick() to end normally. A check that fails above returns from
            // the lambda alone, which leaves the open dialog to cleanup().
            pressCancel(dialog);
        });
        // An empty path alone could not tell a cancelled dialog from one that never opened; a null
        // shown can.
        QVERIFY(shown);
        QCOMPARE(picked, QString());
        // The dialog shows its filters with white space simplified, so the label "C " reads "C".
        QCOMPARE(filters,
                 texts({ "Python (*.py)", "Web Page (*.html)", "JavaScript (*.js)", "Web Interface (*.css)", "C# file (*.cs)",
                         "C (*.c)", "C++ (*.cc)", "Java (*.java)", "PHP (*.php)" }));
        // Entry 5, counted from 0, is C. Its label "C " followed by the separating space gives two
        // spaces in the unsimplified filter.
        QCOMPARE(FileSavePicker::nameFilters(editorsPicker().FileTypeChoices()).at(5), QStringLiteral("C  (*.c)"));
        QCOMPARE(selectedFilter, QStringLiteral("Python (*.py)"));
        QCOMPARE(proposed, QStringLiteral("Orvel Text"));
        // Resolving symbolic links on both sides lets two spellings of the same folder match.
        QCOMPARE(QFileInfo(folder).canonicalFilePath(), QFileInfo(documentsFolder()).canonicalFilePath());
    }

    void theChosenTypesExtensionShouldBeAddedToANameWithout_data()
    {
        // fileType counts from 0 in the order of the filters checked above, so 1 is the web page,
        // 5 is C, 6 is C++ and 8 is PHP. An empty typed means that the proposed name "Orvel Text"
        // is accepted as it stands.
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("the proposed name, first type") << 0 << QString() << QStringLiteral("Orvel Text.py");
        QTest::newRow("the proposed name, web page") << 1 << QString() << QStringLiteral("Orvel Text.html");
        QTest::newRow("the proposed name, C") << 5 << QString() << QStringLiteral("Orvel Text.c");
        QTest::newRow("the proposed name, last type") << 8 << QString() << QStringLiteral("Orvel Text.php");
        QTest::newRow("a typed name, C++") << 6 << QStringLiteral("main") << QStringLiteral("main.cc");
        // Type 0 is Python, yet no .py is added, because the name brings an extension of its own.
        QTest::newRow("a name with its own extension") << 0 << QStringLiteral("notes.txt") << QStringLiteral("notes.txt");
    }
    void theChosenTypesExtensionShouldBeAddedToANameWithout()
    {
        QFETCH(int, fileType);
        QFETCH(QString, typed);
        QFETCH(QString, expectedName);
        const QString picked = pick(editorsPicker(), [&](QFileDialog* dialog) {
            // Type 0 is already selected when the dialog opens, so its rows test the starting
            // state with no choice made.
            if (fileType != 0)
                chooseFileType(dialog, fileType);
            if (typed.isEmpty())
                QTest::keyClick(fileNameEdit(dialog), Qt::Key_Return);
            else
                typeFileNameAndEnter(dialog, typed);
        });
        QCOMPARE(picked, QDir(documentsFolder()).absoluteFilePath(expectedName));
        QVERIFY2(!QFileInfo::exists(picked), "picking a file must not create it");
    }

    void switchingTypesAfterTypingShouldKeepTheExtensionRight()
    {
        const QString picked = pick(editorsPicker(), [&](QFileDialog* dialog) {
            QLineEdit* edit = fileNameEdit(dialog);
            // The edit starts with the proposed name in it; selecting it makes the typed text
            // replace it rather than join it.
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("page"));
            // First .css, then .html. The result must be page.html, with no trace of the type
            // chosen in between, such as page.css or page.css.html.
            chooseFileType(dialog, 3);
            chooseFileType(dialog, 1);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(QFileInfo(picked).fileName(), QStringLiteral("page.html"));
    }

    void cancellingShouldGiveNoFile_data()
    {
        QTest::addColumn<bool>("withEscape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape key") << true;
    }
    void cancellingShouldGiveNoFile()
    {
        QFETCH(bool, withEscape);
        const QString picked = pick(editorsPicker(), [&](QFileDialog* dialog) {
            if (withEscape)
                QTest::keyClick(fileNameEdit(dialog), Qt::Key_Escape);
            else
                pressCancel(dialog);
        });
        QCOMPARE(picked, QString());
        // Relies on the folder holding no files when the test starts, which cleanup() of the test
        // before sees to.
        QCOMPARE(QDir(documentsFolder()).entryList(QDir::Files), QStringList());
    }

    void anExistingFileShouldBeReplacedOnlyWhenTheUserAgrees_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("replace") << true;
        QTest::newRow("do not replace") << false;
    }
    void anExistingFileShouldBeReplacedOnlyWhenTheUserAgrees()
    {
        QFETCH(bool, agree);
        const QString existing = QDir(documentsFolder()).absoluteFilePath(QStringLiteral("old.py"));
        writeFile(existing, "old contents");
        // The question about replacing comes up while Enter is handled inside
        // typeFileNameAndEnter(), so the answerer must exist before pick() starts.
        ReplaceAnswerer answerer(agree ? QMessageBox::Yes : QMessageBox::No);
        const QString picked = pick(editorsPicker(), [&](QFileDialog* dialog) {
            typeFileNameAndEnter(dialog, QStringLiteral("old"));
            // After "No" the dialog stays open for another name; the user then gives up.
            if (dialog->isVisible())
                pressCancel(dialog);
        });
        QCOMPARE(answerer.asked, 1);
        QVERIFY(answerer.question.contains(QLatin1String("old.py")));
        QCOMPARE(picked, agree ? existing : QString());
        // Holds after "Yes" as well: agreeing yields the path, and the picker itself neither
        // empties nor writes the file.
        QCOMPARE(contentsOf(existing), QByteArray("old contents"));
    }

    void aMissingDocumentsFolderShouldStartInTheHomeFolderAndCreateNothing()
    {
        const QString documents = documentsFolder();
        QVERIFY(QDir(documents).removeRecursively());
        QString folder;
        pick(editorsPicker(), [&](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            pressCancel(dialog);
        });
        // Recorded before mkpath(), which would make the answer true in any case.
        const bool documentsCameBack = QFileInfo::exists(documents);
        // The folder is restored ahead of the remaining checks, since a failing one returns at
        // once and would leave later tests without it.
        QVERIFY(QDir().mkpath(documents));
        QCOMPARE(QFileInfo(folder).canonicalFilePath(), QFileInfo(QDir::homePath()).canonicalFilePath());
        QVERIFY(!documentsCameBack);
    }

    void aPickerWithoutChoicesShouldRaiseBeforeShowingAnything()
    {
        FileSavePicker picker;
        picker.SuggestedFileName(QStringLiteral("x"));
        // The error must reach the caller through the task. A suggested name is set, so what is
        // left to object to is the empty list of choices.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, runTask(picker.PickSaveFileAsync()));
        QCOMPARE(testing_support::waitForWindow<QFileDialog>(QStringLiteral("FileSavePicker"), 100), nullptr);
    }

    // Each row breaks one rule for a choice: the label is not empty, there is at least one
    // extension, and an extension is a dot with something after it, free of wildcards, slashes and
    // spaces, as in ".py".
    void badChoicesShouldRaiseAndChangeNothing_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("extensions");
        QTest::newRow("no label") << QString() << texts({ ".py" });
        QTest::newRow("no extension") << QStringLiteral("Python") << QStringList();
        QTest::newRow("no dot") << QStringLiteral("Python") << texts({ "py" });
        QTest::newRow("a wildcard") << QStringLiteral("Python") << texts({ ".p*" });
        QTest::newRow("a path") << QStringLiteral("Python") << texts({ "./py" });
        QTest::newRow("a space") << QStringLiteral("Python") << texts({ ".p y" });
        QTest::newRow("the dot alone") << QStringLiteral("Python") << texts({ "." });
    }
    void badChoicesShouldRaiseAndChangeNothing()
    {
        QFETCH(QString, label);
        QFETCH(QStringList, extensions);
        FileSavePicker picker = editorsPicker();
        // Declared with plain auto, so this is a value of its own and not a reference into the
        // list that Insert() might change.
        const auto before = picker.FileTypeChoices().entries();
        QVERIFY_THROWS_EXCEPTION(ArgumentError, picker.FileTypeChoices().Insert(label, extensions));
        QVERIFY(picker.FileTypeChoices().entries() == before);
    }

    void insertingALabelAgainShouldReplaceItsExtensionsWhereItStands()
    {
        FileSavePicker picker = editorsPicker();
        // Insert() returns true for a label that is already there. The list stays at nine entries
        // and "Web Page" stays at index 1, now with two patterns in one filter.
        QVERIFY(picker.FileTypeChoices().Insert(QStringLiteral("Web Page"), texts({ ".htm", ".html" })));
        QCOMPARE(picker.FileTypeChoices().Size(), 9);
        QCOMPARE(FileSavePicker::nameFilters(picker.FileTypeChoices()).at(1), QStringLiteral("Web Page (*.htm *.html)"));
        QCOMPARE(picker.FileTypeChoices().Lookup(QStringLiteral("Web Page")), texts({ ".htm", ".html" }));
        // An unknown label raises instead of giving an empty list.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, picker.FileTypeChoices().Lookup(QStringLiteral("Plain text")));
    }

    void thePickerMayGoWhileItsDialogIsOpen()
    {
        auto picker = std::make_unique<FileSavePicker>(editorsPicker());
        QCoro::Task<std::shared_ptr<StorageFile>> task = picker->PickSaveFileAsync();
        // From here on the coroutine has to live on what it copied at its start; reading a member
        // of the picker after this line would touch freed memory.
        picker.reset();
        QFileDialog* dialog = waitForSavePicker();
        QVERIFY(dialog);
        QTimer::singleShot(0, [dialog] { typeFileNameAndEnter(dialog, QStringLiteral("late")); });
        const std::shared_ptr<StorageFile> file = runTask(std::move(task));
        QVERIFY(file);
        // The .py added to "late" shows that the choices, too, outlive the picker.
        QCOMPARE(file->Name(), QStringLiteral("late.py"));
    }
};

ORVEL_TEST_MAIN(FileSavePickerTest)

#include "tst_file_save_picker.moc"
