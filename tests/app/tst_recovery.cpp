// SPDX-License-Identifier: GPL-3.0-or-later
// A run of the program killed with unsaved text (a real process, SIGKILL): the next start offers
// the text, each document to recover or to discard; a run still alive keeps its own.
#include "support/EditorTestSupport.h"
#include "support/QtTestMain.h"

#include "app/App.h"
#include "app/RecoveryDialog.h"
#include "editor/DocumentRecovery.h"
#include "editor/DocumentState.h"
#include "editor/StatusLine.h"
#include "editor/TypePage.h"
#include "pages/OpenDocument.h"

#include "platform/errors/ErrorReporter.h"
#include "platform/recovery/RecoveryStore.h"
#include "platform/shell/Window.h"

#include <QDir>
#include <QFont>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace editor_testing;
using Orvel_2_5::RecoveryDialog;
using Orvel_2_5::TypePage;
using testing_support::waitForWindow;
using testing_support::waitUntil;

namespace {

platform::RichEditBox* editorOf(QWidget* page)
{
    return page ? page->findChild<platform::RichEditBox*>(QStringLiteral("Editor")) : nullptr;
}

TypePage* shownEditor()
{
    return qobject_cast<TypePage*>(rootFrame()->Content());
}

// The child's side: starts the program, opens argv[2] (or a new document for "-"), types
// "kept " and a bold "words", waits until the snapshot is on disk, says READY and waits to be
// killed.
int typingChild(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    platform::ErrorReporter::instance().setShowsDialog(false);
    Orvel_2_5::App app;
    app.launch({});
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("-");
    if (path == QLatin1String("-")) {
        rootFrame()->Navigate(&Orvel_2_5::PageTypes::TypePage);
    } else {
        bool done = false;
        auto run = [](QString p, bool* d) -> QCoro::Task<void> {
            co_await Orvel_2_5::openDocument(rootFrame(), p);
            *d = true;
        }(path, &done);
        if (!waitUntil([&] { return done; }, 20000))
            return 3;
    }
    TypePage* page = shownEditor();
    platform::RichEditBox* editor = editorOf(page);
    if (!page || !editor || !waitUntil([&] { return !editor->isLoadingPlainText(); }, 20000))
        return 4;
    editor->setFocus();
    editor->moveCursor(QTextCursor::Start);
    type(editor, QStringLiteral("kept "));
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    type(editor, QStringLiteral("words"));
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QSignalSpy written(page->recovery(), &Orvel_2_5::DocumentRecovery::snapshotWritten);
    if (!written.wait(20000))
        return 5;
    std::printf("READY %s\n", qPrintable(page->recovery()->snapshotPath()));
    std::fflush(stdout);
    QEventLoop wait;
    QTimer::singleShot(60000, &wait, &QEventLoop::quit);
    wait.exec();
    return 6;
}

int modeOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return int(info.st_mode & 07777);
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> state_;
    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<Orvel_2_5::App> app_;
    std::unique_ptr<QProcess> child_;
    QString childSnapshot_;

    QString recoveryFolder() const { return state_->filePath(QStringLiteral("orvel/recovery")); }

    // Starts a run that types into path ("-": a new document) and returns once its snapshot is on
    // disk; the run stays alive.
    bool startTypingRun(const QString& path)
    {
        child_ = std::make_unique<QProcess>();
        child_->setProcessChannelMode(QProcess::SeparateChannels);
        child_->start(QCoreApplication::applicationFilePath(), { QStringLiteral("--typing-child"), path });
        if (!child_->waitForStarted(10000))
            return false;
        QByteArray out;
        const bool ready = waitUntil([&] {
            out += child_->readAllStandardOutput();
            return out.contains('\n') || child_->state() == QProcess::NotRunning;
        }, 40000);
        if (!ready || !out.startsWith("READY ")) {
            qWarning("typing run said: %s %s", out.constData(), child_->readAllStandardError().constData());
            return false;
        }
        childSnapshot_ = QString::fromLocal8Bit(out.mid(6).trimmed());
        return true;
    }

    void killTypingRun()
    {
        ::kill(pid_t(child_->processId()), SIGKILL);
        QVERIFY(child_->waitForFinished(10000));
        QCOMPARE(child_->exitStatus(), QProcess::CrashExit);
    }

    // Starts the program again, as the next start after the crash, and waits for the offer.
    RecoveryDialog* startAgain()
    {
        app_ = std::make_unique<Orvel_2_5::App>();
        app_->launch({});
        return waitForWindow<RecoveryDialog>(QStringLiteral("RecoveryDialog"), 10000);
    }

    static QPushButton* rowButton(RecoveryDialog* dialog, int row, const char* name)
    {
        const QList<QWidget*> rows = dialog->findChildren<QWidget*>(QStringLiteral("RecoveryRow"));
        return row < rows.size() ? rows.at(row)->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    }

    static QString rowText(RecoveryDialog* dialog, int row)
    {
        const QList<QWidget*> rows = dialog->findChildren<QWidget*>(QStringLiteral("RecoveryRow"));
        auto* label = row < rows.size() ? rows.at(row)->findChild<QLabel*>(QStringLiteral("RecoveryText")) : nullptr;
        return label ? label->text() : QString();
    }

private Q_SLOTS:
    void init()
    {
        state_ = std::make_unique<QTemporaryDir>();
        files_ = std::make_unique<QTemporaryDir>();
        QVERIFY(state_->isValid() && files_->isValid());
        // The child runs inherit it: every run of one test shares one recovery folder.
        qputenv("XDG_STATE_HOME", QFile::encodeName(state_->path()));
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void cleanup()
    {
        if (child_ && child_->state() != QProcess::NotRunning) {
            child_->kill();
            child_->waitForFinished(10000);
        }
        child_.reset();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        }
        if (TypePage* page = app_ ? shownEditor() : nullptr)
            editorOf(page)->document()->setModified(false);
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What was typed before the kill comes back with its formatting, modified, in an editor; the
    // snapshot it came from goes once the new run keeps its own.
    void aKilledRunsTextIsOfferedAtTheNextStart_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("a new document") << false;
        QTest::newRow("an opened file") << true;
    }
    void aKilledRunsTextIsOfferedAtTheNextStart()
    {
        QFETCH(bool, withFile);
        const QString path = withFile ? files_->filePath(QStringLiteral("notes.txt")) : QStringLiteral("-");
        if (withFile)
            writeFile(path, "the file's own line\n");
        QVERIFY(startTypingRun(path));
        QCOMPARE(modeOf(recoveryFolder()), 0700);
        QCOMPARE(modeOf(childSnapshot_), 0600);
        killTypingRun();
        QVERIFY(QFile::exists(childSnapshot_));

        RecoveryDialog* dialog = startAgain();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Recover unsaved documents"));
        QCOMPARE(dialog->remaining().size(), 1);
        const QString row = rowText(dialog, 0);
        QVERIFY2(row.contains(withFile ? QStringLiteral("notes.txt") : QStringLiteral("Untitled")), qPrintable(row));
        if (withFile)
            QVERIFY2(row.contains(Orvel_2_5::DocumentState::shownPath(files_->path())), qPrintable(row));
        // Nothing is taken away before the user has chosen.
        QVERIFY(QFile::exists(childSnapshot_));

        QTest::mouseClick(rowButton(dialog, 0, "RecoverButton"), Qt::LeftButton);
        QVERIFY(waitUntil([] { return shownEditor() && !editorOf(shownEditor())->isLoadingPlainText(); }, 10000));
        TypePage* page = shownEditor();
        platform::RichEditBox* editor = editorOf(page);
        const QString expected = withFile ? QStringLiteral("kept wordsthe file's own line\r") : QStringLiteral("kept words");
        QTRY_COMPARE_WITH_TIMEOUT(textOf(editor), expected, 20000);
        QVERIFY(editor->document()->isModified());
        QCOMPARE(page->documentFile(), withFile ? path : QString());
        QCOMPARE(formatAt(editor->document(), 0).fontWeight(), int(QFont::Normal));
        QCOMPARE(formatAt(editor->document(), 5).fontWeight(), int(QFont::Bold));
        QCOMPARE(formatAt(editor->document(), 9).fontWeight(), int(QFont::Bold));
        QCOMPARE(editor->textCursor().position(), 10);
        QVERIFY(page->statusLine()->message().startsWith(QStringLiteral("Recovered")));
        // The new run keeps its own snapshot; the old one goes once that is on disk.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(childSnapshot_), 10000);
        QVERIFY(QFile::exists(page->recovery()->snapshotPath()));
        if (withFile)
            QCOMPARE(contentsOf(path), QByteArray("the file's own line\n"));
    }

    // Discard takes the snapshot away for good; Decide Later keeps it for the next start.
    void eachSnapshotIsRecoveredOrDiscardedOnlyWhenTheUserSays()
    {
        QVERIFY(startTypingRun(QStringLiteral("-")));
        killTypingRun();

        RecoveryDialog* dialog = startAgain();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("DecideLaterButton")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !dialog->isVisible(); }));
        QVERIFY(QFile::exists(childSnapshot_));
        app_.reset();

        dialog = startAgain();
        QVERIFY(dialog);
        QTest::mouseClick(rowButton(dialog, 0, "DiscardButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !QFile::exists(childSnapshot_); }));
        QVERIFY(!qobject_cast<TypePage*>(rootFrame()->Content()) || textOf(editorOf(shownEditor())).isEmpty());
        app_.reset();

        app_ = std::make_unique<Orvel_2_5::App>();
        app_->launch({});
        QVERIFY(!waitForWindow<RecoveryDialog>(QStringLiteral("RecoveryDialog"), 500));
    }

    // A run that is still alive keeps its snapshots: another start at the same time is offered
    // nothing, and takes them only once that run is gone.
    void aRunThatIsAliveKeepsItsOwnSnapshots()
    {
        QVERIFY(startTypingRun(QStringLiteral("-")));
        {
            platform::RecoveryStore other(recoveryFolder());
            QVERIFY(other.claimLeft().isEmpty());
        }
        app_ = std::make_unique<Orvel_2_5::App>();
        app_->launch({});
        QVERIFY(!waitForWindow<RecoveryDialog>(QStringLiteral("RecoveryDialog"), 500));
        QVERIFY(QFile::exists(childSnapshot_));
        app_.reset();

        killTypingRun();
        platform::RecoveryStore later(recoveryFolder());
        QCOMPARE(later.claimLeft().size(), 1);
    }

    // The file changed on disk after its text was loaded: the snapshot opens as a document of its
    // own and says so; the other program's file is never written over.
    void aSnapshotWhoseFileChangedSinceOpensSeparately()
    {
        const QString path = files_->filePath(QStringLiteral("shared.txt"));
        writeFile(path, "the file's own line\n");
        QVERIFY(startTypingRun(path));
        killTypingRun();
        writeFile(path, "another program wrote this later\n");

        RecoveryDialog* dialog = startAgain();
        QVERIFY(dialog);
        QTest::mouseClick(rowButton(dialog, 0, "RecoverButton"), Qt::LeftButton);
        QVERIFY(waitUntil([] { return shownEditor() && !editorOf(shownEditor())->isLoadingPlainText(); }, 10000));
        TypePage* page = shownEditor();
        QTRY_COMPARE_WITH_TIMEOUT(textOf(editorOf(page)), QStringLiteral("kept wordsthe file's own line\r"), 20000);
        QCOMPARE(page->documentFile(), QString());
        QCOMPARE(page->documentTitle(), QStringLiteral("\u2022 shared.txt (recovered)"));
        QVERIFY2(page->statusLine()->message().contains(QStringLiteral("changed on disk")), qPrintable(page->statusLine()->message()));

        // The recovered text has the focus once the list is answered; saving asks for a file, as
        // the changed one is not the document's.
        platform::Window::Current()->Activate();
        QVERIFY(QTest::qWaitForWindowActive(platform::Window::Current()));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(editorOf(page)), 20000);
        QTest::keyClick(editorOf(page), Qt::Key_S, Qt::ControlModifier);
        QFileDialog* picker = waitForSavePicker();
        QVERIFY(picker);
        pressCancel(picker);
        QCOMPARE(contentsOf(path), QByteArray("another program wrote this later\n"));
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--typing-child") == 0)
        return typingChild(argc, argv);
    return testing_support::runQtTest(argc, argv, [] { return std::make_unique<RecoveryTest>(); });
}

#include "tst_recovery.moc"
