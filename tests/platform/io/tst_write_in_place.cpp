// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file the user may write in a folder that takes no new file: the file is written in
// place, keeping its mode and owner, and its old contents survive a crash in the middle. Root
// may write anywhere, so the writes run as a user without privileges: this user itself, or a test
// user made with useradd when the tests run as root.
#include "platform/errors/Error.h"
#include "platform/io/FileIO.h"
#include "platform/io/InPlaceBackup.h"
#include "platform/recovery/RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

using namespace platform;

namespace {

const char* const kTestUser = "orvel-inplace-test";

// The child's side: writes argv[3] over argv[2] with the copies kept in argv[4]; "crash" dies in
// the middle of the write, "limit=N" lets no file grow past N bytes.
int writeAsChild(int argc, char** argv)
{
    if (argc < 5)
        return 64;
    FileIO::setBackupFolder(QString::fromLocal8Bit(argv[4]));
    const QByteArray mode = argc > 5 ? QByteArray(argv[5]) : QByteArray();
    if (mode == "crash")
        FileIO::setInPlaceWriteHookForTesting([](const QString&) { ::raise(SIGKILL); });
    if (mode.startsWith("limit=")) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(mode.mid(6).toLongLong());
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    try {
        FileIO::writeBytes(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]));
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.Message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

struct Owner {
    uid_t uid = 0;
    gid_t gid = 0;
};

struct stat statOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class WriteInPlaceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The test user must reach the folder.
        QVERIFY(QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                       | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                                       | QFileDevice::ExeGroup));
        if (::geteuid() != 0) {
            owner_ = { ::geteuid(), ::getegid() };
            return;
        }
        if (!::getpwnam(kTestUser)) {
            const QString useradd = QStandardPaths::findExecutable(QStringLiteral("useradd"), { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin") });
            if (useradd.isEmpty())
                QSKIP("Running as root without useradd: there is no user without privileges to write as");
            QProcess add;
            add.start(useradd, { QStringLiteral("--system"), QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
                                 QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(kTestUser) });
            QVERIFY(add.waitForFinished(30000));
            if (add.exitCode() != 0 && !::getpwnam(kTestUser))
                QSKIP(qPrintable(QStringLiteral("useradd could not make a test user: ") + QString::fromLocal8Bit(add.readAllStandardError())));
        }
        const passwd* user = ::getpwnam(kTestUser);
        QVERIFY(user);
        owner_ = { user->pw_uid, user->pw_gid };
        setpriv_ = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv_.isEmpty())
            QSKIP("setpriv is missing: the write cannot run as the test user");
        // The child side answers 64 to a call without a file; anything else is a program the test
        // user cannot reach (a build folder only root may enter).
        if (runWriter({}) != 64)
            QSKIP("The test user cannot run this test's program from where it was built");
    }

    // What the user would see: the new text in the file, its mode and owner as they were, the
    // same file (not a new one), and no copy left behind.
    void aWritableFileInAReadOnlyFolderIsWrittenInPlace_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("rw-r--r--") << 0644;
        QTest::newRow("rw-------") << 0600;
        QTest::newRow("rw-rw-r--") << 0664;
    }
    void aWritableFileInAReadOnlyFolderIsWrittenInPlace()
    {
        QFETCH(int, mode);
        const Scene scene = makeScene(QByteArrayLiteral("the old text\nof two lines\n"), mode);
        const struct stat before = statOf(scene.file);
        QCOMPARE(runWriter({ scene.file, QStringLiteral("new"), scene.backups }), 0);
        QCOMPARE(contentsOf(scene.file), QByteArray("new"));
        const struct stat after = statOf(scene.file);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(int(after.st_mode & 07777), mode);
        QCOMPARE(after.st_uid, owner_.uid);
        QCOMPARE(after.st_gid, owner_.gid);
        QVERIFY(InPlaceBackup::leftIn(scene.backups).isEmpty());
        QVERIFY(QDir(scene.backups).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A crash halfway through leaves a half-written file; the old text is still whole in the
    // recovery folder, and the next run offers it as an interrupted save.
    void aCrashInTheMiddleLeavesTheOldTextRecoverable()
    {
        const QByteArray old = QByteArrayLiteral("every word of the old text\n");
        const Scene scene = makeScene(old, 0644);
        QCOMPARE(runWriter({ scene.file, QStringLiteral("a new text that is never finished"), scene.backups, QStringLiteral("crash") }),
                 -SIGKILL);
        QVERIFY(contentsOf(scene.file) != old);

        const QList<InPlaceBackup::Left> left = InPlaceBackup::leftIn(scene.backups);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.front().filePath, scene.file);
        QCOMPARE(InPlaceBackup::contentsOf(left.front().backupPath), old);

        if (::geteuid() == 0)
            return; // the store's folder belongs to the test user
        RecoveryStore store(scene.backups);
        const QList<RecoveryStore::Left> offered = store.claimLeft();
        QCOMPARE(offered.size(), 1);
        QVERIFY(offered.front().interruptedSave);
        QCOMPARE(store.load(offered.front()).text, QString::fromUtf8(old));
        store.discard(offered.front());
        QVERIFY(InPlaceBackup::leftIn(scene.backups).isEmpty());
    }

    // A write in place that fails (here the file may not grow past 10 bytes) writes the old text
    // back, says why, and leaves no copy.
    void aFailedWriteInPlaceGivesTheOldTextBack()
    {
        const QByteArray old = QByteArrayLiteral("old text\n");
        const Scene scene = makeScene(old, 0644);
        QProcess child;
        QCOMPARE(runWriter({ scene.file, QStringLiteral("a new text longer than the limit"), scene.backups, QStringLiteral("limit=10") }, &child),
                 1);
        QVERIFY2(child.readAllStandardError().contains("too large"), "the failure does not say why");
        QCOMPARE(contentsOf(scene.file), old);
        QVERIFY(InPlaceBackup::leftIn(scene.backups).isEmpty());
    }

private:
    struct Scene {
        QString file;
        QString backups;
    };

    // A folder of mode 555 holding a file with contents and mode, both the writing user's, and a
    // folder of that user's for the copies.
    Scene makeScene(const QByteArray& contents, int mode)
    {
        static int count = 0;
        const QString root = dir_.filePath(QStringLiteral("scene%1").arg(++count));
        Scene scene { root + QStringLiteral("/ro/inro.txt"), root + QStringLiteral("/recovery") };
        QDir().mkpath(root + QStringLiteral("/ro"));
        QDir().mkpath(scene.backups);
        QFile file(scene.file);
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
        file.close();
        for (const QString& path : { root, root + QStringLiteral("/ro"), scene.backups, scene.file })
            ::chown(QFile::encodeName(path).constData(), owner_.uid, owner_.gid);
        ::chmod(QFile::encodeName(root).constData(), 0755);
        ::chmod(QFile::encodeName(scene.backups).constData(), 0700);
        ::chmod(QFile::encodeName(scene.file).constData(), mode_t(mode));
        ::chmod(QFile::encodeName(root + QStringLiteral("/ro")).constData(), 0555);
        return scene;
    }

    // Runs this program's child side as the writing user; its exit code, or minus the signal
    // that ended it.
    int runWriter(const QStringList& arguments, QProcess* child = nullptr)
    {
        QProcess own;
        QProcess& process = child ? *child : own;
        const QString self = QCoreApplication::applicationFilePath();
        QStringList all { QStringLiteral("--write-child") };
        all += arguments;
        if (::geteuid() == 0) {
            process.start(setpriv_, QStringList { QStringLiteral("--reuid=%1").arg(owner_.uid), QStringLiteral("--regid=%1").arg(owner_.gid),
                                                  QStringLiteral("--clear-groups"), self }
                                        + all);
        } else {
            process.start(self, all);
        }
        if (!process.waitForFinished(30000))
            return -1000;
        if (process.exitStatus() == QProcess::CrashExit)
            return -process.exitCode();
        return process.exitCode();
    }

    QTemporaryDir dir_;
    Owner owner_;
    QString setpriv_;
};

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--write-child") == 0)
        return writeAsChild(argc, argv);
    QCoreApplication app(argc, argv);
    WriteInPlaceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_write_in_place.moc"
