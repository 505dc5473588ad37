// SPDX-License-Identifier: GPL-3.0-or-later
// Another program changes, replaces or removes the file of an open document, or the user may not
// write it: the editor says so and never writes over anyone's text unasked.
#include "support/EditorTestSupport.h"
#include "support/QtTestMain.h"

#include "editor/DocumentState.h"
#include "editor/FileChangeBar.h"
#include "editor/StatusLine.h"
#include "editor/TypePage.h"
#include "pages/OpenDocument.h"

#include "platform/io/FileWatch.h"
#include "platform/shell/Window.h"

#include <QFileSystemModel>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>

#include <pwd.h>
#include <unistd.h>

#include <memory>

using namespace platform;
using namespace editor_testing;
using Orvel_2_5::FileChangeBar;
using Orvel_2_5::TypePage;
using testing_support::waitForWindow;
using testing_support::waitUntil;

namespace {

const char* const kTestUser = "orvel-inplace-test";

// Replaces the file at path as editors and tools that save safely do: a new file renamed over it.
void replaceAtomically(const QString& path, const QByteArray& bytes)
{
    const QString temporary = path + QStringLiteral(".new");
    writeFile(temporary, bytes);
    QVERIFY(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0);
}

// Writes over the file at path in place, as a shell redirection does.
void overwrite(const QString& path, const QByteArray& bytes)
{
    writeFile(path, bytes);
}

QDialog* waitForQuestion()
{
    return waitForWindow<QDialog>(QStringLiteral("ContentDialog"));
}

QPushButton* buttonOf(QWidget* parent, const char* name)
{
    return parent ? parent->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

// text as the editor's plain text gives it: each paragraph break one CR.
QString shown(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

QString numbered(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("line %1 of a text long enough to scroll\n").arg(i);
    return text;
}

// Runs the test function named function of this program as the test user; its exit code, or a
// reason to skip.
std::optional<QString> runAsTestUser(const QString& function, int* exitCode)
{
    if (!::getpwnam(kTestUser)) {
        const QString useradd = QStandardPaths::findExecutable(QStringLiteral("useradd"), { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin") });
        if (useradd.isEmpty())
            return QStringLiteral("Running as root without useradd: there is no user without privileges to test as");
        QProcess add;
        add.start(useradd, { QStringLiteral("--system"), QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
                             QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(kTestUser) });
        add.waitForFinished(30000);
        if (!::getpwnam(kTestUser))
            return QStringLiteral("useradd could not make a test user");
    }
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        return QStringLiteral("setpriv is missing");
    const passwd* user = ::getpwnam(kTestUser);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(setpriv, { QStringLiteral("--reuid=%1").arg(user->pw_uid), QStringLiteral("--regid=%1").arg(user->pw_gid),
                           QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(), function });
    if (!child.waitForFinished(120000))
        return QStringLiteral("the run as the test user did not end");
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() == 126 || child.exitCode() == 127)
        return QStringLiteral("the test user cannot run this test's program from where it was built");
    *exitCode = child.exitCode();
    return std::nullopt;
}

} // namespace

class OutsideChangesTest : public QObject {
    Q_OBJECT

private:
    QPointer<TypePage> page_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QSignalSpy> errors_;

    RichEditBox* editor() const { return page_->findChild<RichEditBox*>(QStringLiteral("Editor")); }
    FileChangeBar* bar() const { return page_->fileChangeBar(); }
    QString file(const QString& name) const { return folder_->filePath(name); }

    // Opens path as `orvel FILE` does and waits until its text is in the editor.
    bool open(const QString& path)
    {
        bool done = false;
        bool opened = false;
        auto run = [](QString p, bool* d, bool* o) -> QCoro::Task<void> {
            *o = co_await Orvel_2_5::openDocument(editor_testing::rootFrame(), p);
            *d = true;
        }(path, &done, &opened);
        if (!waitUntil([&] { return done; }, 20000) || !opened)
            return false;
        page_ = qobject_cast<TypePage*>(rootFrame()->Content());
        return page_ && waitUntil([&] { return !editor()->isLoadingPlainText(); }, 20000);
    }

    void pressSave() { QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier); }

private Q_SLOTS:
    void initTestCase()
    {
        testing_support::launchApp();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        errors_ = std::make_unique<QSignalSpy>(&ErrorReporter::instance(), &ErrorReporter::reported);
        Window::Current()->Activate();
        QVERIFY(QTest::qWaitForWindowActive(Window::Current()));
    }

    void cleanup()
    {
        cleanUpAfterEditorTest();
        if (page_)
            editor()->document()->setModified(false);
        errors_.reset();
    }

    // An unmodified document takes the new text in place, cursor and scroll kept, and says so;
    // the file is still watched after a replacement (which ends a plain watch), so the second
    // change is seen as well as the first.
    void anUnmodifiedDocumentReloadsInPlaceAfterEachReplacement()
    {
        const QString path = file(QStringLiteral("notes.txt"));
        writeFile(path, numbered(200).toUtf8());
        QVERIFY(open(path));
        QTextCursor cursor(editor()->document());
        cursor.setPosition(3000);
        editor()->setTextCursor(cursor);
        editor()->verticalScrollBar()->setValue(editor()->verticalScrollBar()->maximum() / 2);
        const int scroll = editor()->verticalScrollBar()->value();
        QVERIFY(scroll > 0);

        for (int round = 1; round <= 2; ++round) {
            const QString changed = numbered(200) + QStringLiteral("added by another program, round %1\n").arg(round);
            replaceAtomically(path, changed.toUtf8());
            QTRY_COMPARE_WITH_TIMEOUT(textOf(editor()), shown(changed), 10000);
            QCOMPARE(editor()->textCursor().position(), 3000);
            QCOMPARE(editor()->verticalScrollBar()->value(), scroll);
            QVERIFY(!editor()->document()->isModified());
            QVERIFY(page_->statusLine()->message().contains(QStringLiteral("Reloaded notes.txt")));
            QVERIFY(bar()->isHidden());
        }
        // Written in place this time, as a shell redirection does.
        overwrite(path, QByteArrayLiteral("short now\n"));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(editor()), shown(QStringLiteral("short now\n")), 10000);
        QCOMPARE(errors_->count(), 0);
    }

    // The program's own saves are no outside change.
    void ownSavesShowNothing()
    {
        const QString path = file(QStringLiteral("mine.txt"));
        writeFile(path, "first\n");
        QVERIFY(open(path));
        for (int i = 0; i < 3; ++i) {
            type(editor(), QStringLiteral("more "));
            pressSave();
            QVERIFY(waitUntil([&] { return !editor()->document()->isModified(); }, 10000));
        }
        QTest::qWait(FileWatch::settleMs * 3);
        QVERIFY(bar()->isHidden());
        QVERIFY(!waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 300));
        QCOMPARE(contentsOf(path), QByteArray("more more more first\n"));
    }

    // A modified document keeps the user's text and shows the bar; Reload takes the file's text,
    // Keep mine keeps the user's.
    void aModifiedDocumentShowsTheBar_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("editorAfter");
        QTest::addColumn<bool>("modifiedAfter");
        QTest::newRow("Reload") << QStringLiteral("ReloadButton") << QStringLiteral("original\nOTHER\n") << false;
        QTest::newRow("Keep mine") << QStringLiteral("KeepMineButton") << QStringLiteral("mine original\n") << true;
    }
    void aModifiedDocumentShowsTheBar()
    {
        QFETCH(QString, answer);
        QFETCH(QString, editorAfter);
        QFETCH(bool, modifiedAfter);
        const QString path = file(QStringLiteral("f.txt"));
        writeFile(path, "original\n");
        QVERIFY(open(path));
        type(editor(), QStringLiteral("mine "));
        overwrite(path, "original\nOTHER\n");
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isHidden(), 10000);
        QCOMPARE(bar()->text(), QStringLiteral("The file has been changed by another program \u2014 Reload / Keep mine"));
        // Not a dialog: the text stays in front and editable.
        QVERIFY(!waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 200));
        QCOMPARE(textOf(editor()), shown(QStringLiteral("mine original\n")));

        QTest::mouseClick(buttonOf(bar(), answer.toLatin1().constData()), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(textOf(editor()), shown(editorAfter), 10000);
        QCOMPARE(editor()->document()->isModified(), modifiedAfter);
        QVERIFY(bar()->isHidden());
        QCOMPARE(contentsOf(path), QByteArray("original\nOTHER\n"));
    }

    // Ctrl+S over another program's change asks first: Overwrite writes, Save As… writes
    // elsewhere and leaves the other program's file alone, Cancel writes nothing.
    void savingOverAnOutsideChangeAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("fileAfter");
        QTest::addColumn<bool>("savedElsewhere");
        QTest::newRow("Overwrite") << QStringLiteral("PrimaryButton") << QByteArray("mine original\n") << false;
        QTest::newRow("Save As") << QStringLiteral("SecondaryButton") << QByteArray("original\nOTHER\n") << true;
        QTest::newRow("Cancel") << QStringLiteral("CloseButton") << QByteArray("original\nOTHER\n") << false;
    }
    void savingOverAnOutsideChangeAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(QByteArray, fileAfter);
        QFETCH(bool, savedElsewhere);
        const QString path = file(QStringLiteral("f.txt"));
        writeFile(path, "original\n");
        QVERIFY(open(path));
        type(editor(), QStringLiteral("mine "));
        overwrite(path, "original\nOTHER\n");
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isHidden(), 10000);
        QTest::mouseClick(buttonOf(bar(), "KeepMineButton"), Qt::LeftButton);
        // The answer gives the text back its focus, so that the keys go on where they were.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(editor()), 20000);

        pressSave();
        QDialog* question = waitForQuestion();

        QVERIFY(question);
        QCOMPARE(buttonOf(question, "PrimaryButton")->text(), QStringLiteral("Overwrite"));
        QCOMPARE(buttonOf(question, "SecondaryButton")->text(), QStringLiteral("Save As\u2026"));
        QCOMPARE(buttonOf(question, "CloseButton")->text(), QStringLiteral("Cancel"));
        QTest::mouseClick(buttonOf(question, answer.toLatin1().constData()), Qt::LeftButton);
        const QString elsewhere = file(QStringLiteral("mine.txt"));
        if (savedElsewhere) {
            QFileDialog* picker = waitForSavePicker();
            QVERIFY(picker);
            typeFileNameAndEnter(picker, elsewhere);
            QVERIFY(waitUntil([&] { return contentsOf(elsewhere) == "mine original\n"; }, 10000));
        } else {
            QVERIFY(!waitForWindow<QFileDialog>(QStringLiteral("FileSavePicker"), 300));
        }
        QVERIFY(waitUntil([&] { return contentsOf(path) == fileAfter; }, 10000));
        // Nothing more is written a moment later.
        QTest::qWait(300);
        QCOMPARE(contentsOf(path), fileAfter);
        QCOMPARE(QFile::exists(elsewhere), savedElsewhere);
        // The bytes are there once the file is renamed into place; the save is over (and the mark
        // gone) only after the folder is synced too, which a busy disk can take a while to do.
        const bool modifiedAfter = answer == QLatin1String("CloseButton");
        QVERIFY(waitUntil([&] { return editor()->document()->isModified() == modifiedAfter; }));
    }

    // A file deleted (or moved away) by another program: the bar says so, the document is
    // modified, and saving makes the file again without a question.
    void aDeletedFileIsSaidAndSavingCreatesItAgain()
    {
        const QString path = file(QStringLiteral("gone.txt"));
        writeFile(path, "kept text\n");
        QVERIFY(open(path));
        QVERIFY(!editor()->document()->isModified());
        QVERIFY(QFile::rename(path, file(QStringLiteral("moved.txt"))));
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isHidden(), 10000);
        QVERIFY(bar()->text().contains(QStringLiteral("deleted or moved")));
        QVERIFY(editor()->document()->isModified());
        QVERIFY(page_->documentTitle().startsWith(QStringLiteral("\u2022 ")));

        pressSave();
        QVERIFY(waitUntil([&] { return contentsOf(path) == "kept text\n"; }, 10000));
        QVERIFY(!waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 200));
        QVERIFY(waitUntil([&] { return !editor()->document()->isModified(); }));
        // Watched again once it is back.
        overwrite(path, "changed after\n");
        QTRY_COMPARE_WITH_TIMEOUT(textOf(editor()), shown(QStringLiteral("changed after\n")), 10000);
    }

    // A file the user may not write: "[Read-only]" after its name, the text still editable, and
    // Ctrl+S goes to Save As with a line saying why. Root may write any file, so as root this runs
    // again as a user without privileges.
    void aFileTheUserCannotWriteIsReadOnly()
    {
        if (::geteuid() == 0) {
            int exitCode = -1;
            if (const auto skip = runAsTestUser(QStringLiteral("aFileTheUserCannotWriteIsReadOnly"), &exitCode))
                QSKIP(qPrintable(*skip));
            QCOMPARE(exitCode, 0);
            return;
        }
        const QString path = file(QStringLiteral("locked.txt"));
        writeFile(path, "do not touch\n");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QVERIFY(open(path));
        QCOMPARE(page_->documentTitle(), QStringLiteral("locked.txt [Read-only]"));
        QVERIFY(Window::Current()->windowTitle().startsWith(QStringLiteral("locked.txt [Read-only] \u2014 ")));
        type(editor(), QStringLiteral("still editable "));
        QCOMPARE(page_->documentTitle(), QStringLiteral("\u2022 locked.txt [Read-only]"));

        pressSave();
        QFileDialog* picker = waitForSavePicker();
        QVERIFY(picker);
        QVERIFY2(page_->statusLine()->message().contains(QStringLiteral("read-only")), qPrintable(page_->statusLine()->message()));
        const QString copy = file(QStringLiteral("copy.txt"));
        // The dialog selects the proposed file once its folder is listed; a name typed before that
        // would give way to it.
        auto* listing = picker->findChild<QFileSystemModel*>();
        QVERIFY(listing);
        QVERIFY(waitUntil([&] { return listing->rowCount(listing->index(folder_->path())) > 0; }, 10000));
        // Chosen whole rather than typed: the dialog's completer takes keys its own way for this user.
        picker->selectFile(copy);
        QCOMPARE(picker->selectedFiles(), QStringList { copy });
        auto* buttons = picker->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Save));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return contentsOf(copy) == "still editable do not touch\n"; }, 10000));
        QCOMPARE(contentsOf(path), QByteArray("do not touch\n"));
        QTRY_COMPARE_WITH_TIMEOUT(page_->documentTitle(), QStringLiteral("copy.txt"), 20000);
    }
};

ORVEL_TEST_MAIN(OutsideChangesTest)
#include "tst_outside_changes.moc"
