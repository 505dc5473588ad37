// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery snapshots on disk: when they are taken, what they hold, how they are kept, and which
// run of the program may take them.
#include "platform/errors/Error.h"
#include "platform/recovery/RecoveryStore.h"
#include "platform/recovery/SnapshotSchedule.h"

#include "support/QtTestMain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

using namespace platform;

namespace {

int modeOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return int(info.st_mode & 07777);
}

// The threads of this process.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

Snapshot sample()
{
    Snapshot snapshot;
    snapshot.file = QStringLiteral("/home/someone/notes \u00e9t\u00e9.txt");
    snapshot.encoding = QStringLiteral("UTF-16LE");
    snapshot.byteOrderMark = true;
    snapshot.lineEnd = QStringLiteral("CRLF");
    snapshot.loaded = { true, 1234, 1700000000123456789, QByteArray::fromHex("00ff10") };
    snapshot.cursor = 7;
    snapshot.takenMs = 1766666666666;
    snapshot.text = QStringLiteral("plain bold\nitalic\u2028under strike \U0001F600");
    snapshot.runs = { { 6, 0, 0 }, { 4, SnapshotRun::Bold, 0 }, { 1, 0, 0 }, { 6, SnapshotRun::Italic, 0 },
                      { 1, SnapshotRun::FileLineSeparator, 0 }, { 6, 0, 1 }, { 6, SnapshotRun::Strikethrough | SnapshotRun::Bold, 2 },
                      { 3, 0, 0 } };
    return snapshot;
}

} // namespace

class RecoveryStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // Changes at the given times (ms); the snapshot is due at dueAt and not a millisecond before.
    void aSnapshotIsDueAfterAPauseAndDuringEndlessTyping_data()
    {
        QTest::addColumn<QList<qint64>>("changes");
        QTest::addColumn<qint64>("dueAt");
        QTest::newRow("one key") << QList<qint64> { 0 } << qint64(1000);
        QTest::newRow("a word, then a pause") << QList<qint64> { 0, 150, 300, 450 } << qint64(1450);
        QList<qint64> endless;
        for (qint64 t = 0; t <= 45000; t += 200)
            endless.append(t);
        QTest::newRow("typing that never pauses") << endless << qint64(30000);
        QTest::newRow("pauses just under a second") << QList<qint64> { 0, 990, 1980, 2970 } << qint64(3970);
    }
    void aSnapshotIsDueAfterAPauseAndDuringEndlessTyping()
    {
        QFETCH(QList<qint64>, changes);
        QFETCH(qint64, dueAt);
        qint64 now = 0;
        SnapshotSchedule schedule([&now] { return now; });
        QVERIFY(!schedule.isPending());
        QVERIFY(!schedule.dueAt());
        for (const qint64 t : changes) {
            if (t >= dueAt)
                break;
            now = t;
            schedule.changed();
            QVERIFY2(!schedule.isDue(), qPrintable(QStringLiteral("due at %1").arg(t)));
        }
        now = dueAt - 1;
        QVERIFY(!schedule.isDue());
        QCOMPARE(schedule.msUntilDue(), std::optional<qint64>(1));
        now = dueAt;
        QVERIFY(schedule.isDue());
        schedule.taken();
        QVERIFY(!schedule.isDue());
        QVERIFY(!schedule.isPending());
    }

    // Typing that goes on after a snapshot is taken waits for the next one, never longer than the
    // longest bound counted from its own first change.
    void theNextSnapshotCountsFromTheFirstChangeAfterTheLast()
    {
        qint64 now = 0;
        SnapshotSchedule schedule([&now] { return now; });
        for (; now < 30000; now += 100)
            schedule.changed();
        QVERIFY(schedule.isDue());
        schedule.taken();
        now = 30050;
        schedule.changed();
        QCOMPARE(*schedule.dueAt(), qint64(31050));
        for (now = 30050; now < 70000; now += 100)
            schedule.changed();
        QCOMPARE(*schedule.dueAt(), qint64(60050));
    }

    void aSnapshotKeepsEverythingItWasGiven()
    {
        const Snapshot snapshot = sample();
        const Snapshot back = Snapshot::decode(snapshot.encode());
        QCOMPARE(back.file, snapshot.file);
        QCOMPARE(back.encoding, snapshot.encoding);
        QCOMPARE(back.byteOrderMark, snapshot.byteOrderMark);
        QCOMPARE(back.lineEnd, snapshot.lineEnd);
        QCOMPARE(back.loaded, snapshot.loaded);
        QCOMPARE(back.cursor, snapshot.cursor);
        QCOMPARE(back.takenMs, snapshot.takenMs);
        QCOMPARE(back.text, snapshot.text);
        QCOMPARE(back.runs, snapshot.runs);

        const Snapshot header = Snapshot::decode(snapshot.encode(), true);
        QCOMPARE(header.file, snapshot.file);
        QVERIFY(header.text.isEmpty());

        Snapshot untitled;
        QCOMPARE(Snapshot::decode(untitled.encode()).text, QString());
        QCOMPARE(Snapshot::decode(untitled.encode()).file, QString());
    }

    // Every cut of a snapshot is refused with a message, never read as a shorter text.
    void aSnapshotCutAnywhereIsRefused()
    {
        const QByteArray bytes = sample().encode();
        for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
            const QByteArray part(bytes.constData(), cut);
            try {
                Snapshot::decode(part);
                QFAIL(qPrintable(QStringLiteral("a snapshot cut at %1 of %2 bytes was read").arg(cut).arg(bytes.size())));
            } catch (const IOError& e) {
                QVERIFY(!e.Message().isEmpty());
            }
        }
        QByteArray newer = bytes;
        newer.replace("recovery-snapshot 1", "recovery-snapshot 9");
        try {
            Snapshot::decode(newer);
            QFAIL("a snapshot of a newer layout was read");
        } catch (const IOError& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("newer")), qPrintable(e.Message()));
        }
    }

    void theFolderIsTheUsersStateFolder()
    {
        const QByteArray saved = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", "/somewhere/state");
        QCOMPARE(RecoveryStore::defaultFolder(QStringLiteral("orvel")), QStringLiteral("/somewhere/state/orvel/recovery"));
        qputenv("XDG_STATE_HOME", "relative/state");
        QCOMPARE(RecoveryStore::defaultFolder(QStringLiteral("orvel")), QDir::homePath() + QStringLiteral("/.local/state/orvel/recovery"));
        qunsetenv("XDG_STATE_HOME");
        QCOMPARE(RecoveryStore::defaultFolder(QStringLiteral("orvel")), QDir::homePath() + QStringLiteral("/.local/state/orvel/recovery"));
        if (!saved.isNull())
            qputenv("XDG_STATE_HOME", saved);
    }

    // The folder is the user's alone (also when it was there with a wider mode), and so is each file.
    void snapshotsAreWrittenWholeAndPrivate()
    {
        const QString folder = dir_->filePath(QStringLiteral("state/recovery"));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther);
        RecoveryStore store(folder);
        store.open();
        QCOMPARE(modeOf(folder), 0700);
        QSignalSpy written(&store, &RecoveryStore::written);
        const QString id = store.newDocumentId();
        store.write(id, sample());
        QVERIFY(written.wait(10000));
        QCOMPARE(written.front().front().toString(), id);
        QCOMPARE(modeOf(store.pathOf(id)), 0600);
        QFile file(store.pathOf(id));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(Snapshot::decode(file.readAll()).text, sample().text);
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(folder).entryList({ QStringLiteral("*.tmp") }, QDir::Files | QDir::Hidden), QStringList());

        store.remove(id);
        QVERIFY(store.flush());
        QVERIFY(!QFile::exists(store.pathOf(id)));
    }

    // A removal that comes while a write still waits wins: a saved document leaves no snapshot.
    void aRemovalAfterAWriteLeavesNothing()
    {
        RecoveryStore store(dir_->path());
        store.setWriteDelayForTesting(200);
        const QString busy = store.newDocumentId();
        const QString id = store.newDocumentId();
        store.write(busy, sample());
        store.write(id, sample());
        Snapshot newer = sample();
        newer.text = QStringLiteral("newer");
        newer.runs = { { 5, 0, 0 } };
        store.write(id, newer);
        store.remove(id);
        QVERIFY(store.flush());
        QVERIFY(QFile::exists(store.pathOf(busy)));
        QVERIFY(!QFile::exists(store.pathOf(id)));
    }

    // The writer's thread comes with the first snapshot: a run that never writes one (and the
    // program's start) goes without it, and ends without waiting for one.
    void theWriterStartsWithTheFirstSnapshot()
    {
        const int before = threadCount();
        QVERIFY(before > 0);
        {
            RecoveryStore idle(dir_->path());
            QCOMPARE(threadCount(), before);
            QVERIFY(idle.flush());
        }
        RecoveryStore store(dir_->path());
        QCOMPARE(threadCount(), before);
        const QString id = store.newDocumentId();
        store.write(id, sample());
        QCOMPARE(threadCount(), before + 1);
        QVERIFY(store.flush());
        QVERIFY(QFile::exists(store.pathOf(id)));
        store.remove(id);
        QVERIFY(store.flush());
        QVERIFY(!QFile::exists(store.pathOf(id)));
        QCOMPARE(threadCount(), before + 1);
    }

    // A run never takes a live run's snapshots; once that run is gone, one later run claims them,
    // and no other run can while it holds them.
    void eachRunKeepsItsOwnSnapshots()
    {
        auto first = std::make_unique<RecoveryStore>(dir_->path());
        const QString id = first->newDocumentId();
        first->write(id, sample());
        QVERIFY(first->flush());
        const QString path = first->pathOf(id);

        RecoveryStore second(dir_->path());
        const QString ownId = second.newDocumentId();
        second.write(ownId, sample());
        QVERIFY(second.flush());
        QVERIFY(second.claimLeft().isEmpty());

        // The first run ends without its snapshot going, as a crash leaves it.
        first.reset();
        QVERIFY(QFile::exists(path));
        const QList<RecoveryStore::Left> left = second.claimLeft();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.front().path, path);
        QCOMPARE(left.front().header.file, sample().file);
        QCOMPARE(second.load(left.front()).text, sample().text);

        RecoveryStore third(dir_->path());
        QVERIFY(third.claimLeft().isEmpty());

        second.discard(left.front());
        QVERIFY(!QFile::exists(path));
        QVERIFY(third.claimLeft().isEmpty());
        QVERIFY(QFile::exists(second.pathOf(ownId)));
    }

    // A run starting while another cleans up after gone runs: the other may take its new lock
    // file, not locked yet, for one a gone run left and remove it. The run's snapshots must still
    // be its own to every later run.
    void aRunStartingWhileAnotherCleansUpKeepsItsSnapshots()
    {
        RecoveryStore other(dir_->path());
        auto first = std::make_unique<RecoveryStore>(dir_->path());
        int calls = 0;
        first->setBeforeLockForTesting([&] {
            if (calls++ == 0)
                QVERIFY(other.claimLeft().isEmpty());
        });
        const QString id = first->newDocumentId();
        first->write(id, sample());
        QVERIFY(first->flush());
        QVERIFY(calls >= 1);
        QVERIFY(QFile::exists(first->pathOf(id)));

        RecoveryStore third(dir_->path());
        QVERIFY(third.claimLeft().isEmpty());
        QVERIFY(other.claimLeft().isEmpty());
        QVERIFY(QFile::exists(first->pathOf(id)));

        // Once it is gone as a crash leaves it, its snapshot is the next run's to recover.
        const QString path = first->pathOf(id);
        first.reset();
        QCOMPARE(third.claimLeft().size(), 1);
        QVERIFY(QFile::exists(path));
    }

    // What the user has not chosen about stays for the next run.
    void anUnansweredClaimStaysForTheNextRun()
    {
        auto first = std::make_unique<RecoveryStore>(dir_->path());
        const QString id = first->newDocumentId();
        first->write(id, sample());
        QVERIFY(first->flush());
        first.reset();
        {
            RecoveryStore second(dir_->path());
            QCOMPARE(second.claimLeft().size(), 1);
        }
        RecoveryStore third(dir_->path());
        QCOMPARE(third.claimLeft().size(), 1);
    }

    void aDamagedSnapshotIsListedAndSaysWhatIsWrong()
    {
        {
            RecoveryStore first(dir_->path());
            const QString id = first.newDocumentId();
            first.write(id, sample());
            QVERIFY(first.flush());
            QFile file(first.pathOf(id));
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.resize(file.size() - 3);
        }
        RecoveryStore second(dir_->path());
        const QList<RecoveryStore::Left> left = second.claimLeft();
        QCOMPARE(left.size(), 1);
        try {
            second.load(left.front());
            QFAIL("a damaged snapshot was read");
        } catch (const IOError& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("damaged")), qPrintable(e.Message()));
        }
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

ORVEL_TEST_MAIN(RecoveryStoreTest)
#include "tst_recovery_store.moc"
