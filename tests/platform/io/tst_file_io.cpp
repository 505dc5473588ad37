// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads and writes against what a careless or hostile file system hands them.
#include "platform/errors/Error.h"
#include "platform/io/FileIO.h"
#include "platform/io/FileWriteStream.h"
#include "platform/io/MemoryBudget.h"
#include "platform/io/StorageFile.h"

#include "support/QtTestMain.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

using namespace platform;

namespace {

// The message the read or write raised, or an empty string when it succeeded.
template <class F>
QString failureOf(F&& operation)
{
    try {
        operation();
    } catch (const Error& e) {
        return e.Message();
    }
    return QString();
}

QString readTextFailure(const QString& path)
{
    return failureOf([&] { testing_support::runTask(FileIO::ReadTextAsync(StorageFile::fromPath(path)), 10000); });
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class FileIOTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void cleanup()
    {
        FileIO::setReadHookForTesting({});
        MemoryBudget::setAvailableForTesting(std::nullopt);
    }

    // The size found on opening is what is read; a file that changes meanwhile is an error.
    void aFileThatChangesSizeWhileReadIsAnError_data()
    {
        QTest::addColumn<qint64>("newSize");
        QTest::newRow("grows") << qint64(3 << 20);
        QTest::newRow("shrinks") << qint64(10);
    }

    void aFileThatChangesSizeWhileReadIsAnError()
    {
        QFETCH(qint64, newSize);
        const QString path = dir_.filePath(QStringLiteral("changing.txt"));
        QVERIFY(writeFile(path, QByteArray(1 << 20, 'a')));
        FileIO::setReadHookForTesting([&](const QString&) { ::truncate(QFile::encodeName(path).constData(), newSize); });
        const QString error = readTextFailure(path);
        QVERIFY2(error.contains(QStringLiteral("changed size while it was being read")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("1.0 MB")), qPrintable(error));
    }

    // A file the editor could not hold is refused by its size before anything is read.
    void aFileTooLargeForTheMemoryIsRefusedByItsSize()
    {
        const QString path = dir_.filePath(QStringLiteral("large.txt"));
        const QByteArray text(2'000'000, 'x');
        QVERIFY(writeFile(path, text));
        bool read = false;
        FileIO::setReadHookForTesting([&](const QString&) { read = true; });

        MemoryBudget::setAvailableForTesting(qint64(text.size()) * MemoryBudget::editorBytesPerFileByte - 1);
        const QString error = readTextFailure(path);
        QVERIFY2(error.contains(QStringLiteral("large.txt")) && error.contains(QStringLiteral("2.0 MB")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("is available")), qPrintable(error));
        QVERIFY(!read);

        MemoryBudget::setAvailableForTesting(qint64(text.size()) * MemoryBudget::editorBytesPerFileByte);
        const QString whole = testing_support::runTask(FileIO::ReadTextAsync(StorageFile::fromPath(path)));
        QCOMPARE(whole.size(), text.size());
        QVERIFY(read);
    }

    // A read that does not come back holds no thread that the end of the program waits for.
    void aStuckReadHoldsNoThreadTheProgramWaitsFor()
    {
        const QString path = dir_.filePath(QStringLiteral("stuck.txt"));
        QVERIFY(writeFile(path, "eventually\n"));
        QSemaphore entered;
        QSemaphore gate;
        FileIO::setReadHookForTesting([&](const QString&) {
            entered.release();
            gate.acquire();
        });
        QString text;
        bool done = false;
        auto reader = [](QString path, QString* text, bool* done) -> QCoro::Task<void> {
            const auto file = StorageFile::fromPath(path);
            *text = co_await FileIO::ReadTextAsync(file);
            *done = true;
        };
        auto task = reader(path, &text, &done);
        QVERIFY(entered.tryAcquire(1, 10000));
        QVERIFY(QThreadPool::globalInstance()->waitForDone(0));
        gate.release();
        QVERIFY(testing_support::waitUntil([&] { return done; }, 10000));
        QCOMPARE(text, QStringLiteral("eventually\n"));
    }

    // The program is asked to quit while a large save is writing: the save is finished before it
    // ends, and the file holds the whole new text. Nothing is killed. Both ways of writing a text:
    // the plain UTF-8 one and the one in a document's own encoding.
    void aQuitDuringASaveLeavesTheCompleteNewFile_data()
    {
        QTest::addColumn<QStringList>("encoding");
        QTest::addColumn<int>("bytesPerCharacter");
        QTest::newRow("plain UTF-8") << QStringList() << 1;
        QTest::newRow("in the document's encoding, UTF-8") << QStringList { QStringLiteral("UTF-8") } << 1;
        QTest::newRow("in the document's encoding, UTF-16LE") << QStringList { QStringLiteral("UTF-16LE") } << 2;
    }

    void aQuitDuringASaveLeavesTheCompleteNewFile()
    {
        QFETCH(QStringList, encoding);
        QFETCH(int, bytesPerCharacter);
        const QString path = dir_.filePath(QStringLiteral("large.txt"));
        QVERIFY(writeFile(path, "the old text\n"));
        const qsizetype characters = 64 << 20;
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(SAVE_THEN_QUIT), QStringList { path, QString::number(characters) } + encoding);
        QVERIFY2(program.waitForFinished(120000), "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), QByteArray("quit while writing\n"));
        const QByteArray saved = contentsOf(path);
        QCOMPARE(saved.size(), characters * bytesPerCharacter);
        const QByteArray expected = bytesPerCharacter == 1 ? QByteArray(characters, 'x') : QByteArray("x\0", 2).repeated(characters);
        QVERIFY2(saved == expected, "the saved text is not the new one");
        // QSaveFile writes beside the file and renames: nothing of the save may be left over.
        const QStringList left = QDir(dir_.path()).entryList({ QStringLiteral("large.txt.*") }, QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    }

    // A full disk is said in words, and the file keeps its old contents.
    void aFailedSaveSaysWhyAndKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("smallDisk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << true << QStringLiteral("No space left on device");
        QTest::newRow("file size limit") << false << QStringLiteral("File too large");
    }

    void aFailedSaveSaysWhyAndKeepsTheOldFile()
    {
        QFETCH(bool, smallDisk);
        QFETCH(QString, reason);
        QString folder = dir_.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(folder));
        const QByteArray old("the old contents\n");
        const QString path = QDir(folder).filePath(QStringLiteral("notes.txt"));
        const QByteArray large(1 << 20, 'n');
        QString error;
        if (smallDisk) {
            if (QProcess::execute(QStringLiteral("mount"), { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                             QStringLiteral("size=256k"), QStringLiteral("tmpfs"), folder }) != 0)
                QSKIP("no small file system can be mounted here");
            QVERIFY(writeFile(path, old));
            error = failureOf([&] { testing_support::runTask(FileIO::WriteTextAsync(StorageFile::fromPath(path), QString::fromLatin1(large))); });
            QCOMPARE(contentsOf(path), old);
            QProcess::execute(QStringLiteral("umount"), { folder });
        } else {
            QVERIFY(writeFile(path, old));
            rlimit saved {};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            small.rlim_cur = 64 * 1024;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            error = failureOf([&] { FileIO::writeBytes(path, large); });
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previous);
            QCOMPARE(contentsOf(path), old);
        }
        QVERIFY2(error.contains(QStringLiteral("notes.txt")) && error.contains(reason), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("Unknown error")), qPrintable(error));
    }

    // New contents written in pieces replace the file only once committed: byte for byte, its
    // mode kept, its identity that of the bytes; abandoned or failed half way (a full disk, said
    // in words), the file keeps its old contents and nothing of the new ones is left beside it.
    void aFileWrittenInPiecesShouldReplaceItOnlyWhole_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("committed") << QStringLiteral("commit");
        QTest::newRow("abandoned half way") << QStringLiteral("abandon");
        QTest::newRow("full disk half way") << QStringLiteral("full disk");
    }
    void aFileWrittenInPiecesShouldReplaceItOnlyWhole()
    {
        QFETCH(QString, ending);
        const QString folder = dir_.filePath(QStringLiteral("pieces"));
        QVERIFY(QDir().mkpath(folder));
        const bool smallDisk = ending == QLatin1String("full disk");
        if (smallDisk
            && QProcess::execute(QStringLiteral("mount"), { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                            QStringLiteral("size=512k"), QStringLiteral("tmpfs"), folder }) != 0)
            QSKIP("no small file system can be mounted here");
        const auto unmount = qScopeGuard([&] {
            if (smallDisk)
                QProcess::execute(QStringLiteral("umount"), { folder });
            QDir(folder).removeRecursively();
        });
        const QString path = QDir(folder).filePath(QStringLiteral("notes.txt"));
        const QByteArray old("the old contents\n");
        QVERIFY(writeFile(path, old));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QByteArray whole;
        QString error;
        FileIdentity identity;
        {
            FileWriteStream stream(path);
            error = failureOf([&] {
                // Pieces of uneven sizes, some larger than the step at which the disk is set writing.
                for (int i = 0; i < 40; ++i) {
                    const QByteArray piece = QByteArray::number(i).repeated(1 + (i * 7919) % (smallDisk ? 60000 : 2500000)) + '\n';
                    stream.write(piece);
                    whole += piece;
                    QCOMPARE(contentsOf(path), old);
                    if (ending == QLatin1String("abandon") && i == 20)
                        return;
                }
                identity = stream.commit();
            });
        }
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList { QStringLiteral("notes.txt") });
        if (ending == QLatin1String("commit")) {
            QCOMPARE(error, QString());
            QVERIFY(contentsOf(path) == whole);
            QCOMPARE(identity, FileIdentity::of(path, whole));
            QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadUser
                                                   | QFileDevice::WriteUser);
        } else {
            QCOMPARE(contentsOf(path), old);
        }
        if (smallDisk)
            QVERIFY2(error.contains(QStringLiteral("notes.txt")) && error.contains(QStringLiteral("No space left on device")), qPrintable(error));
    }

private:
    QTemporaryDir dir_;
};

ORVEL_TEST_MAIN(FileIOTest)
#include "tst_file_io.moc"
