// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery snapshot of a document as it is edited: when it is taken (on a clock the test
// moves), what it holds, and when it goes.
#include "support/EditorTestSupport.h"
#include "support/QtTestMain.h"

#include "editor/CloseQuestion.h"
#include "editor/DocumentCapture.h"
#include "editor/DocumentRecovery.h"
#include "editor/DocumentSaver.h"
#include "editor/DocumentState.h"
#include "editor/TypePage.h"
#include "import/OpenTextFile.h"

#include "platform/recovery/RecoveryStore.h"
#include "platform/shell/Window.h"

#include <QSignalSpy>
#include <QTextDocument>

#include <sys/stat.h>

#include <memory>

using namespace platform;
using namespace editor_testing;
using Orvel_2_5::DocumentCapture;
using Orvel_2_5::DocumentRecovery;
using Orvel_2_5::TypePage;
using testing_support::waitForWindow;
using testing_support::waitUntil;

namespace {

// Reads the file at path back through the store's own decoder. A file that cannot be opened gives
// a default Snapshot with no text, so a test that expects text fails on its comparison.
Snapshot snapshotIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Snapshot::decode(file.readAll());
}

// The document's text as a capture gives it: paragraph breaks as '\n'.
QString rawTextOf(const QTextDocument& document)
{
    // Raw text keeps characters such as no-break spaces that toPlainText() would turn into
    // ordinary ones, so the comparison is exact. Only paragraph separators are translated; line
    // separators inside a paragraph stay as they are.
    return document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// runs with neighbours of the same format joined, as a capture at rest gives them.
QList<SnapshotRun> joined(const QList<SnapshotRun>& runs)
{
    // Two runs that touch and agree in flags and underline become one with their lengths added: {
    // 6, 0, 0 } and { 4, 0, 0 } give { 10, 0, 0 }. An empty list stays empty.
    QList<SnapshotRun> out;
    for (const SnapshotRun& run : runs) {
        if (!out.isEmpty() && out.back().flags == run.flags && out.back().underline == run.underline)
            out.back().length += run.length;
        else
            out.append(run);
    }
    return out;
}

} // namespace

// Each recovery test builds its own DocumentRecovery on the shown page, moves now_ by hand and
// calls checkNow() to let the recovery act on the new time. Only the clock is simulated: the
// snapshot is still written in real time, so tests wait for snapshotWritten before they read the
// file. The last test needs no page or store and drives DocumentCapture directly on a document of
// its own.
class RecoverySnapshotsTest : public QObject {
    Q_OBJECT

private:
    // Becomes null by itself when the page is destroyed, which is why cleanup() tests it.
    QPointer<TypePage> page_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<RecoveryStore> store_;
    // The test clock in milliseconds, set back to 0 before each test. It moves only where a test
    // changes it, so real delays count for nothing in the pauses being tested.
    qint64 now_ = 0;

    // Looked up anew on each call, so it follows page_ when a test shows another page. page_ must
    // not be null.
    RichEditBox* editor() const { return page_->findChild<RichEditBox*>(QStringLiteral("Editor")); }

    // A recovery of the shown page's document into the test's own store, on the test's clock.
    std::unique_ptr<DocumentRecovery> recoveryOnTestClock()
    {
        // The recovery gets a bare pointer to the store and a clock that reads now_ through this.
        // It must therefore be gone before cleanup() resets store_; the tests ensure that by
        // holding it in a local variable.
        return std::make_unique<DocumentRecovery>(editor(), page_->document(), store_.get(), [this] { return now_; });
    }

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
        store_ = std::make_unique<RecoveryStore>(folder_->filePath(QStringLiteral("recovery")));
        now_ = 0;
        page_ = showEditorPage();
        QVERIFY(page_);
        editor()->setFocus();
    }

    void cleanup()
    {
        cleanUpAfterEditorTest();
        if (page_)
            editor()->document()->setModified(false);
        // The store goes before its folder, which stays until the next init() replaces it.
        store_.reset();
    }

    // The snapshot comes a second after typing stops, not before; it holds the text with its
    // formats, the cursor and the document's header, in a private file.
    void aSnapshotFollowsAPauseInTyping()
    {
        auto recovery = recoveryOnTestClock();
        QSignalSpy written(recovery.get(), &DocumentRecovery::snapshotWritten);
        for (const QString& word : { QStringLiteral("plain "), QStringLiteral("bold"), QStringLiteral(" tail") }) {
            // Ctrl+B is pressed once before the word and once after it, so only "bold" carries the
            // format and " tail" is plain again.
            if (word == QLatin1String("bold"))
                QTest::keyClick(editor(), Qt::Key_B, Qt::ControlModifier);
            type(editor(), word);
            if (word == QLatin1String("bold"))
                QTest::keyClick(editor(), Qt::Key_B, Qt::ControlModifier);
            // The three words leave the clock at 600, with gaps of 200 that are too short to count
            // as a pause.
            now_ += 200;
            recovery->checkNow();
        }
        QTest::keyClick(editor(), Qt::Key_I, Qt::ControlModifier);
        type(editor(), QStringLiteral("\nit"));
        const qint64 last = now_;
        // The last key came at 600, so this is 1599, one millisecond short of the pause. The real
        // wait that follows gives a snapshot taken too early the time to show itself.
        now_ = last + 999;
        recovery->checkNow();
        QVERIFY(!written.wait(300));
        QVERIFY(!QFile::exists(recovery->snapshotPath()));

        now_ = last + 1000;
        recovery->checkNow();
        QVERIFY(waitUntil([&] { return written.count() == 1; }));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(recovery->snapshotPath()).constData(), &info), 0);
        // The mask keeps the set-id and sticky bits as well as the permissions, so the mode must
        // be exactly read and write for the owner.
        QCOMPARE(int(info.st_mode & 07777), 0600);
        const Snapshot snapshot = snapshotIn(recovery->snapshotPath());
        QCOMPARE(snapshot.text, QStringLiteral("plain bold tail\nit"));
        QCOMPARE(snapshot.file, QString());
        QCOMPARE(snapshot.lineEnd, QStringLiteral("LF"));
        QCOMPARE(snapshot.cursor, qsizetype(18));
        // The lengths add up to the 18 characters before the cursor: "plain " is 6, "bold" 4, "
        // tail" with the paragraph break 6, and "it" 2. The break counts as plain although italic
        // was switched on before it was typed.
        const QList<SnapshotRun> runs { { 6, 0, 0 }, { 4, SnapshotRun::Bold, 0 }, { 6, 0, 0 }, { 2, SnapshotRun::Italic, 0 } };
        QCOMPARE(snapshot.runs, runs);
    }

    // A text put in by a load is the file's, not the user's: however long after it, no snapshot
    // of it is taken (a snapshot of a large file would copy all of it for nothing).
    void aLoadedTextIsNotKept_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("short") << 3;
        // 20000 lines of 41 characters make 820000 characters.
        QTest::newRow("several slices") << 20000;
    }
    void aLoadedTextIsNotKept()
    {
        QFETCH(int, lines);
        auto recovery = recoveryOnTestClock();
        QSignalSpy written(recovery.get(), &DocumentRecovery::snapshotWritten);
        QSignalSpy loaded(editor(), &RichEditBox::plainTextLoaded);
        editor()->loadPlainText(QStringLiteral("A line of the file as it is on the disk.\n").repeated(lines));
        QVERIFY(loaded.wait(60000));
        // Two minutes is past both the one-second pause and the thirty-second limit, so neither
        // can be what holds the snapshot back.
        now_ += 120000;
        recovery->checkNow();
        QVERIFY(!written.wait(300));
        QVERIFY(!recovery->hasSnapshot());
        QVERIFY(!QFile::exists(recovery->snapshotPath()));
        // Typing after it is kept as ever.
        type(editor(), QStringLiteral("typed"));
        now_ += 1000;
        recovery->checkNow();
        QVERIFY(waitUntil([&] { return written.count() == 1; }, 60000));
        QVERIFY(snapshotIn(recovery->snapshotPath()).text.startsWith(QLatin1String("typedA line of the file")));
    }

    // Typing that never pauses is kept at least every thirty seconds, counted from its first key.
    void typingThatNeverPausesIsKeptEveryThirtySeconds()
    {
        auto recovery = recoveryOnTestClock();
        QSignalSpy written(recovery.get(), &DocumentRecovery::snapshotWritten);
        // 120 keys at 0, 250 and so on up to 29750: no gap reaches a second, and the last check
        // comes 250 ms before the limit. The loop leaves now_ at exactly 30000.
        for (now_ = 0; now_ < 30000; now_ += 250) {
            type(editor(), QStringLiteral("x"));
            recovery->checkNow();
        }
        QCoreApplication::processEvents();
        QVERIFY(!store_->flush() || !QFile::exists(recovery->snapshotPath()));
        QCOMPARE(written.count(), 0);
        // This key also follows the last by only 250 ms, so the snapshot can come only from the
        // thirty seconds since the first key at 0. It holds the 120 x and this y.
        type(editor(), QStringLiteral("y"));
        recovery->checkNow();
        QVERIFY(waitUntil([&] { return written.count() == 1; }));
        QCOMPARE(snapshotIn(recovery->snapshotPath()).text, QString(120, QLatin1Char('x')) + QLatin1Char('y'));
    }

    // Saving takes the snapshot away; so does the user's Don't Save. An unchanged document has
    // none at all.
    void theSnapshotGoesWhenSavedOrDiscarded_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("Don't Save") << false;
    }
    void theSnapshotGoesWhenSavedOrDiscarded()
    {
        QFETCH(bool, save);
        const QString path = folder_->filePath(QStringLiteral("kept.txt"));
        writeFile(path, "text\n");
        std::optional<Orvel_2_5::textimport::TextFile> file;
        file = testing_support::runTask(Orvel_2_5::textimport::readTextFile(page_, path));
        QVERIFY(file);
        // This replaces the page that init() showed. The recovery is made only after it, and after
        // the load has ended, because it takes its editor and document from page_ at that moment.
        page_ = showEditorPage(QVariant::fromValue(*file));
        QVERIFY(waitUntil([&] { return !editor()->isLoadingPlainText(); }));
        auto recovery = recoveryOnTestClock();
        now_ = 60000;
        recovery->checkNow();
        QVERIFY(store_->flush());
        QVERIFY(!QFile::exists(recovery->snapshotPath()));

        type(editor(), QStringLiteral("more "));
        QSignalSpy written(recovery.get(), &DocumentRecovery::snapshotWritten);
        // Takes the snapshot without a pause: the clock still stands at 60000, where the text was
        // typed.
        recovery->snapshotNow();
        QVERIFY(waitUntil([&] { return written.count() == 1; }));
        QCOMPARE(snapshotIn(recovery->snapshotPath()).file, path);
        // The snapshot carries the identity the file had when it was read, not just its path.
        QCOMPARE(snapshotIn(recovery->snapshotPath()).loaded, file->identity);

        if (save) {
            // This recovery is the test's own, so the signal that ends its snapshot is connected
            // by hand, here and in the other branch.
            connect(page_->findChild<Orvel_2_5::DocumentSaver*>(), &Orvel_2_5::DocumentSaver::saved, recovery.get(), &DocumentRecovery::saved);
            QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
            QVERIFY(waitUntil([&] { return contentsOf(path) == "more text\n"; }, 10000));
        } else {
            connect(page_->findChild<Orvel_2_5::CloseQuestion*>(), &Orvel_2_5::CloseQuestion::discarded, recovery.get(), &DocumentRecovery::discard);
            // The page and the flag are passed as parameters, which are kept in the coroutine's
            // frame while it is suspended at the question.
            auto ask = [](TypePage* page, bool* done) -> QCoro::Task<void> {
                co_await page->ConfirmLeaveAsync();
                *done = true;
            };
            bool done = false;
            auto asking = ask(page_, &done);
            QDialog* question = waitForWindow<QDialog>(QStringLiteral("ContentDialog"));
            QVERIFY(question);
            QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("SecondaryButton")), Qt::LeftButton);
            QVERIFY(waitUntil([&] { return done; }));
        }
        QVERIFY(store_->flush());
        // The new text can be readable in the file before the save has ended and its signal has
        // come, so the removal is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(recovery->snapshotPath()), 20000);
    }

    // A large document is taken a slice at a time; what is typed, removed and formatted meanwhile,
    // before or after the part already taken, is all in the result.
    void aLargeDocumentIsTakenWhileItIsEdited()
    {
        QTextDocument document;
        QString text;
        // About eleven million characters, enough for the capture to be still under way while the
        // edits below are made.
        for (int i = 0; i < 300000; ++i)
            text += QStringLiteral("paragraph %1 of a large document\n").arg(i);
        document.setPlainText(text);
        DocumentCapture capture(&document);
        QString taken;
        QList<SnapshotRun> runs;
        bool finished = false;
        connect(&capture, &DocumentCapture::finished, this, [&](const QString& t, const QList<SnapshotRun>& r) {
            taken = t;
            runs = r;
            finished = true;
        });
        capture.start();
        QVERIFY(capture.isRunning());
        int edits = 0;
        // Each poll makes one edit and returns false, so edits alternate with the capture's
        // progress. Once finished is set, the next poll returns before editing, and the document
        // stays exactly as the capture must have left it.
        QVERIFY(waitUntil([&] {
            if (finished)
                return true;
            QTextCursor cursor(&document);
            // The edits fall near the start, in the middle and at the end, so that they land on
            // both sides of wherever the capture stands.
            switch (edits++ % 4) {
            case 0:
                cursor.setPosition(10);
                cursor.insertText(QStringLiteral("typed near the start "));
                break;
            case 1:
                cursor.setPosition(document.characterCount() / 2);
                cursor.setPosition(document.characterCount() / 2 + 40, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                break;
            case 2: {
                // Each round bolds the 20 characters from 100 on. The next insertion at 10 pushes
                // them 21 further, to 121, so the following round makes a separate bold run
                // instead of formatting the same text again.
                cursor.setPosition(100);
                cursor.setPosition(120, QTextCursor::KeepAnchor);
                QTextCharFormat bold;
                bold.setFontWeight(QFont::Bold);
                cursor.mergeCharFormat(bold);
                break;
            }
            default:
                cursor.movePosition(QTextCursor::End);
                cursor.insertText(QStringLiteral("\nat the end"));
                break;
            }
            return false;
        }, 180000));
        // More than four edits means that each of the four kinds was made at least once during the
        // capture.
        QVERIFY(edits > 4);
        // characterCount() includes the document's final paragraph separator, which is not part of
        // the text. Checking the size first also keeps the loop below from indexing past the end
        // of expected.
        QCOMPARE(taken.size(), qsizetype(document.characterCount() - 1));
        const QString expected = rawTextOf(document);
        qsizetype diff = 0;
        while (diff < taken.size() && taken.at(diff) == expected.at(diff))
            ++diff;
        QVERIFY2(taken == expected, qPrintable(QStringLiteral("differs from %1: '%2' where '%3'").arg(diff).arg(taken.mid(std::max<qsizetype>(0, diff - 20), 60), expected.mid(std::max<qsizetype>(0, diff - 20), 60))));
        // The formats are those of the document read at rest, run for run.
        QString quiet;
        QList<SnapshotRun> expectedRuns;
        DocumentCapture::read(document, 0, document.characterCount() - 1, quiet, expectedRuns);
        // Both sides are joined because a capture made in slices may cut a run where the format
        // does not change; only real changes of format should count.
        QCOMPARE(joined(runs), joined(expectedRuns));
        // Without this, the comparison above would also pass if both readings had missed the bold.
        QVERIFY(std::any_of(runs.cbegin(), runs.cend(), [](const SnapshotRun& run) { return run.flags & SnapshotRun::Bold; }));
    }
};

ORVEL_TEST_MAIN(RecoverySnapshotsTest)
#include "tst_recovery_snapshots.moc"
