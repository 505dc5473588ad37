// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/InstanceChannel.h"
#include "platform/shell/LaunchProtocol.h"

#include "support/QtTestMain.h"
#include "support/TestSupport.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>

#include <cstring>

using namespace platform;

// Checks how a later start of the program hands its launch to the running instance over a local
// socket, with a lock deciding who serves it. Some cases run an InstanceChannel in this process
// and write messages by hand, made by body and wrapped by framed; others start the real binary,
// pointed at a socket through its environment. init names a new socket path for each case, so
// cases do not meet each other's sockets. Connections, launches and process ends show up through
// the event loop, so the cases wait for a condition instead of reading state at once.
Q_DECLARE_METATYPE(platform::LaunchActivatedEventArgs)

namespace {

using launch_protocol::acknowledgement;
constexpr quint32 launchMagic = launch_protocol::magic;
constexpr quint16 launchVersion = launch_protocol::version;

// Writes the fields in the order the channel reads them. QDataStream gives magic 4 bytes, version
// 2, prelaunch 1, then the text as a 4-byte length and two bytes for each UTF-16 unit: the text
// "x" makes 4 + 2 + 1 + 4 + 2 = 13 bytes. The order and the integer widths are part of the
// protocol, so changing a parameter's type changes the message.
QByteArray body(quint32 magic, quint16 version, bool prelaunch, const QString& arguments)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << magic << version << prelaunch << arguments;
    return message;
}

// Puts a 4-byte big-endian length in front of the message, which is how QDataStream writes a byte
// array. The receiver can tell from it when a message that comes in pieces is whole: a body of 13
// bytes travels as 17.
QByteArray framed(const QByteArray& message)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << message;
    return frame;
}

// Leaves a socket file behind with nobody serving it, as a crashed run does.
bool leaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // Zeroed, and the copy below leaves out the last byte, so the path always ends in a null. A
    // path too long for the field would be cut, and the check at the end would then not find a
    // file under the full name.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), std::min<size_t>(encoded.size(), sizeof address.sun_path - 1));
    // bind creates the socket file and close does not remove it. listen is never called, so a
    // connection to it is refused.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

// Starts from the test's own environment, so the program keeps what it needs to run, then points
// it at the given socket and at a Qt platform that needs no display.
QProcessEnvironment environmentFor(const QString& socket)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVEL_INSTANCE_SOCKET"), socket);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// lstat does not follow links, so a link to a socket does not count as one, and a path with
// nothing there gives false.
bool isSocket(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Runs the program against socket; stopped, killed or ended by the test, never left behind.
class Orvel {
public:
    Orvel(const QString& socket, const QStringList& arguments)
    {
        // Environment and modifier have to be in place before start, which uses them for the new
        // process.
        process_.setProcessEnvironment(environmentFor(socket));
        // A process group of its own, whose parent (this test) is in another group: when the
        // runner's group is orphaned (its shell gone, as in CI), the kernel sends SIGHUP to a
        // stopped member of it whenever any process of the group ends, and the stopped instance
        // would die of it instead of waiting to be continued.
        process_.setChildProcessModifier([] { ::setpgid(0, 0); });
        // Returns without waiting for the program; a case that needs it running waits for that
        // itself.
        process_.start(QStringLiteral(ORVEL_BINARY), arguments);
    }
    ~Orvel()
    {
        if (process_.state() != QProcess::NotRunning) {
            // A case may end while the program is stopped, so it is continued before it is killed.
            signal(SIGCONT);
            process_.kill();
            // Gives the killed process up to ten seconds to end before process_ itself is
            // destroyed.
            process_.waitForFinished(10000);
        }
    }
    // Needs a process that is there: without one processId is 0, and kill with 0 signals the
    // caller's whole group, this test included.
    void signal(int number) { ::kill(pid_t(process_.processId()), number); }
    // A program halted by SIGSTOP still counts as running, because it has not ended; one that is
    // still starting does not.
    bool running() const { return process_.state() == QProcess::Running; }
    // How it ended and what it said, for a failure's message.
    QString ending()
    {
        if (running())
            return QStringLiteral("still running");
        // Exit status and code mean something only after the end, hence the early return above.
        // Reading takes the error output away, so a second call would report none.
        return QStringLiteral("%1 with %2: %3")
            .arg(process_.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed") : QStringLiteral("exited"))
            .arg(process_.exitCode())
            .arg(QString::fromLocal8Bit(process_.readAllStandardError()));
    }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

} // namespace

class InstanceChannelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Lets the signal spies store the launch that launchReceived carries.
        qRegisterMetaType<LaunchActivatedEventArgs>();
        // Socket paths are made inside this folder, and a failure here keeps QTest from running
        // the cases at all.
        QVERIFY(dir_.isValid());
    }

    void init()
    {
        // QTest calls init for each data row too, so rows do not share a path either: the first
        // gets orvel-1.socket, the next orvel-2.socket.
        name_ = dir_.filePath(QStringLiteral("orvel-%1.socket").arg(++count_));
    }

    void runtimeFolderNamesAnAbsolutePath()
    {
        const QString path = InstanceChannel::inRuntimeFolder(QStringLiteral("channel.socket"));
        QVERIFY(QDir::isAbsolutePath(path));
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("channel.socket"));
    }

    void secondProgramHandsItsLaunchOverAndExits_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("prelaunch");
        // A start without arguments is still a launch: one must arrive, with empty text.
        QTest::newRow("no arguments") << QStringList() << QString() << false;
        QTest::newRow("prelaunch") << QStringList { QStringLiteral("--prelaunch") } << QString() << true;
        // A FILE travels as an absolute path: the running instance has a folder of its own.
        QTest::newRow("file name beyond Latin-1") << QStringList { QStringLiteral("notes-\u00e9\u4e2d.txt") }
                                                  << QDir::tempPath() + QStringLiteral("/notes-\u00e9\u4e2d.txt") << false;
        // "--" ends the options, so the name that starts with a dash is taken as a file, and "--"
        // itself is not handed over.
        QTest::newRow("file after --") << QStringList { QStringLiteral("--"), QStringLiteral("-dash.txt") }
                                       << QDir::tempPath() + QStringLiteral("/-dash.txt") << false;
    }

    void secondProgramHandsItsLaunchOverAndExits()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QFETCH(bool, prelaunch);
        InstanceChannel channel(name_);
        // Listening before the program starts makes this test the running instance, so the program
        // has somebody to hand its launch to.
        QVERIFY(channel.listen());
        QSignalSpy launches(&channel, &InstanceChannel::launchReceived);

        QProcess orvel;
        startOrvel(orvel, arguments);
        QVERIFY(orvel.waitForStarted(10000));

        // The launch and the end of the process are seen separately and in no fixed order, so both
        // are waited for.
        QVERIFY(testing_support::waitUntil([&] { return !launches.isEmpty() && orvel.state() == QProcess::NotRunning; }, 30000));
        // Checked before the exit code, which says nothing about a process that crashed.
        QCOMPARE(orvel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(orvel.exitCode(), 0);
        QCOMPARE(launches.size(), 1);
        const auto args = launches.at(0).at(0).value<LaunchActivatedEventArgs>();
        QCOMPARE(args.Arguments, expected);
        QCOMPARE(args.PrelaunchActivated, prelaunch);
    }

    void severalFilesAreHandedOverOneByOne()
    {
        InstanceChannel channel(name_);
        QVERIFY(channel.listen());
        QSignalSpy launches(&channel, &InstanceChannel::launchReceived);
        QProcess orvel;
        // A name with a space in it stays one name, which the joined string alone cannot tell.
        startOrvel(orvel, { QStringLiteral("one.txt"), QStringLiteral("two words.txt"), QStringLiteral("/elsewhere/three.txt") });
        QVERIFY(orvel.waitForStarted(10000));
        QVERIFY(testing_support::waitUntil([&] { return !launches.isEmpty() && orvel.state() == QProcess::NotRunning; }, 30000));
        QCOMPARE(orvel.exitCode(), 0);
        QCOMPARE(launches.size(), 1);
        const auto args = launches.at(0).at(0).value<LaunchActivatedEventArgs>();
        // startOrvel starts it in the temporary folder.
        const QString here = QFileInfo(QDir::tempPath()).canonicalFilePath();
        // The relative names are resolved against the folder the program was started in, and the
        // one already absolute stays as it is. That folder is compared in canonical form because a
        // process sees its current folder with links resolved.
        const QStringList expected { here + QStringLiteral("/one.txt"), here + QStringLiteral("/two words.txt"), QStringLiteral("/elsewhere/three.txt") };
        QCOMPARE(args.ArgumentList, expected);
        // The joined text holds "two words.txt" with the same space that separates the files, so
        // ArgumentList is where the borders between names survive.
        QCOMPARE(args.Arguments, expected.join(QLatin1Char(' ')));
    }

    void staleSocketIsReplacedOnListen()
    {
        QVERIFY(leaveStaleSocket(name_));
        QLocalSocket probe;
        probe.connectToServer(name_);
        // The file is there but nobody answers, which shows that the socket really is stale before
        // listen has to replace it.
        QVERIFY(!probe.waitForConnected(1000));

        InstanceChannel channel(name_);
        QString error;
        QVERIFY2(channel.listen(&error), qPrintable(error));

        QSignalSpy launches(&channel, &InstanceChannel::launchReceived);
        QLocalSocket client;
        client.connectToServer(name_);
        QVERIFY(client.waitForConnected(20000));
        // Receiving this launch shows that the new channel serves the path, not just that the old
        // file has gone.
        client.write(framed(body(launchMagic, launchVersion, false, QStringLiteral("after crash"))));
        QVERIFY(launches.wait(20000));
        QCOMPARE(launches.at(0).at(0).value<LaunchActivatedEventArgs>().Arguments, QStringLiteral("after crash"));
    }

    // The real program, started where a crashed run left its socket, takes the name over and
    // accepts the launches of later starts.
    void programStartedOverAStaleSocketServesLaunches()
    {
        QVERIFY(leaveStaleSocket(name_));
        QProcess orvel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVEL_INSTANCE_SOCKET"), name_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        orvel.setProcessEnvironment(env);
        orvel.start(QStringLiteral(ORVEL_BINARY), { QStringLiteral("--prelaunch") });
        QVERIFY(orvel.waitForStarted(10000));

        InstanceChannel later(name_);
        LaunchActivatedEventArgs args;
        args.Arguments = QStringLiteral("from a later start");
        // Each try gives the program up to a second; tries fail until it serves the socket. The
        // loop also stops when the program ends, so a crash at the start does not use up the 30
        // seconds.
        const bool taken = testing_support::waitUntil([&] { return orvel.state() != QProcess::Running || later.handOver(args, 1000) == InstanceChannel::HandOver::Taken; }, 30000);

        // Looked at before taken, so a program that died is told apart from one that never took
        // the launch.
        QVERIFY(orvel.state() == QProcess::Running);
        QVERIFY(taken);
        orvel.terminate();
        QVERIFY(orvel.waitForFinished(10000));
    }

    void socketIsReachableByThisUserOnly()
    {
        InstanceChannel channel(name_);
        QVERIFY(channel.listen());
        const QFileInfo info(name_);
        QVERIFY(info.exists());
        // The mask drops the owner's bits, so a mode such as 0600 leaves nothing, while 0660 would
        // leave the group's two bits and fail.
        QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    }

    void launchIsAcknowledgedOnlyWhenWellFormed_data()
    {
        // Each element is written and flushed on its own, so a row also decides how its message is
        // cut into pieces.
        QTest::addColumn<QList<QByteArray>>("writes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("arguments");
        const QByteArray good = framed(body(launchMagic, launchVersion, false, QStringLiteral("a b")));
        QTest::newRow("well-formed") << QList<QByteArray> { good } << true << QStringLiteral("a b");
        // Seven bytes are the whole 4-byte length and the first three bytes of magic: the channel
        // knows how much is to come and must wait for the rest.
        QTest::newRow("well-formed, in two pieces") << QList<QByteArray> { good.left(7), good.mid(7) } << true << QStringLiteral("a b");
        QTest::newRow("wrong magic") << QList<QByteArray> { framed(body(0x12345678, launchVersion, false, QStringLiteral("x"))) } << false << QString();
        QTest::newRow("other version") << QList<QByteArray> { framed(body(launchMagic, 2, false, QStringLiteral("x"))) } << false << QString();
        QByteArray cut = body(launchMagic, launchVersion, false, QStringLiteral("x"));
        // The body for "x" has 13 bytes. Ten are left, which end inside the 4-byte length of the
        // text, while the frame's own length matches the shortened body.
        cut.chop(3);
        QTest::newRow("body cut short") << QList<QByteArray> { framed(cut) } << false << QString();
        QTest::newRow("empty body") << QList<QByteArray> { framed(QByteArray()) } << false << QString();
        // In QDataStream this length marks a null byte array; it is not a count of bytes to wait
        // for.
        QTest::newRow("null body") << QList<QByteArray> { QByteArray("\xff\xff\xff\xff", 4) } << false << QString();
        // No frame at all: the first four bytes, read as a length, are 0x78787878, which announces
        // about two gigabytes.
        QTest::newRow("over a megabyte") << QList<QByteArray> { QByteArray(launch_protocol::maxMessageSize + 16, 'x') } << false << QString();
    }

    void launchIsAcknowledgedOnlyWhenWellFormed()
    {
        QFETCH(QList<QByteArray>, writes);
        QFETCH(bool, accepted);
        QFETCH(QString, arguments);
        InstanceChannel channel(name_);
        QVERIFY(channel.listen());
        QSignalSpy launches(&channel, &InstanceChannel::launchReceived);

        QLocalSocket client;
        client.connectToServer(name_);
        QVERIFY(client.waitForConnected(20000));
        QByteArray reply;
        bool disconnected = false;
        connect(&client, &QLocalSocket::readyRead, this, [&] { reply += client.readAll(); });
        // Connected before anything is written, since the channel may hang up while a piece is
        // still on its way.
        connect(&client, &QLocalSocket::disconnected, this, [&] { disconnected = true; });
        for (const QByteArray& piece : writes) {
            client.write(piece);
            client.flush();
            // Waits until the piece has left the client before the next is written. After a
            // hang-up the rest may never be sent, so disconnected ends the wait too.
            QVERIFY(testing_support::waitUntil([&] { return client.bytesToWrite() == 0 || disconnected; }));
        }

        // Either way the channel ends the conversation: with the acknowledgement or by hanging up.
        QVERIFY(testing_support::waitUntil([&] { return disconnected; }, 10000));
        // Takes what arrived together with the hang-up and was not read by the handler.
        reply += client.readAll();
        if (accepted) {
            // The whole answer is this single byte, sent once.
            QCOMPARE(reply, QByteArray(1, acknowledgement));
            QCOMPARE(launches.size(), 1);
            QCOMPARE(launches.at(0).at(0).value<LaunchActivatedEventArgs>().Arguments, arguments);
        } else {
            QVERIFY(!reply.contains(acknowledgement));
            QCOMPARE(launches.size(), 0);
        }

        // A refused peer does not stop the channel: the next well-formed launch gets through.
        QLocalSocket next;
        next.connectToServer(name_);
        QVERIFY(next.waitForConnected(20000));
        // The rows send prelaunch as false, so true marks this launch as the new one.
        next.write(framed(body(launchMagic, launchVersion, true, QStringLiteral("next"))));
        // One launch more than before: 1 + 1 after an accepted row, 0 + 1 after a refused one.
        QVERIFY(testing_support::waitUntil([&] { return launches.size() == (accepted ? 2 : 1); }));
        QVERIFY(launches.last().at(0).value<LaunchActivatedEventArgs>().PrelaunchActivated);
    }

    // A stopped instance answers nothing for as long as it is stopped; a second start neither
    // gives up nor takes over while it lives. Once it continues the second start hands its
    // launch over and ends; if it dies instead, the second start becomes the instance.
    void secondStartWaitsForAStoppedInstance_data()
    {
        QTest::addColumn<bool>("continued");
        QTest::newRow("first instance continues") << true;
        QTest::newRow("first instance is killed") << false;
    }

    void secondStartWaitsForAStoppedInstance()
    {
        QFETCH(bool, continued);
        Orvel first(name_, { QStringLiteral("--prelaunch") });
        // Asks about the lock and hands launches over but never claims or listens, so it does not
        // compete with the two programs.
        InstanceChannel probe(name_);
        // Whether the instance died or is still starting tells two different faults apart.
        QVERIFY2(testing_support::waitUntil([&] { return probe.lockIsHeld() && isSocket(name_); }, 30000),
                 qPrintable(QStringLiteral("lock %1, socket %2, first instance %3")
                                .arg(probe.lockIsHeld() ? QStringLiteral("held") : QStringLiteral("free"),
                                     isSocket(name_) ? QStringLiteral("there") : QStringLiteral("missing"), first.ending())));
        // Sent once the lock is held and the socket exists. From here the kernel can still
        // complete connections to the listening socket, but the program neither reads nor answers
        // them.
        first.signal(SIGSTOP);

        Orvel second(name_, { QStringLiteral("--prelaunch") });
        QVERIFY(second.process().waitForStarted(10000));
        // Longer than any timeout a hand-over used to have.
        QVERIFY2(!testing_support::waitUntil([&] { return !second.running(); }, 4000), qPrintable(second.ending()));
        // The second start must not have ended the first to take its place.
        QVERIFY2(first.running(), qPrintable(first.ending()));

        if (continued) {
            first.signal(SIGCONT);
            // The second start ends by itself once the continued instance has taken its launch,
            // and exit code 0 reports that as a success.
            QVERIFY(second.process().waitForFinished(30000));
            QCOMPARE(second.process().exitCode(), 0);
            QVERIFY2(first.running(), qPrintable(first.ending()));
            // The first instance still takes launches after having been stopped.
            QCOMPARE(probe.handOver(LaunchActivatedEventArgs(), 10000), InstanceChannel::HandOver::Taken);
        } else {
            // SIGKILL also ends a stopped process, so there is no need to continue it first.
            first.signal(SIGKILL);
            QVERIFY(first.process().waitForFinished(10000));
            // Until the second start has taken the lock, the probe finds nobody holding it.
            QVERIFY2(testing_support::waitUntil([&] { return probe.handOver(LaunchActivatedEventArgs(), 1000) == InstanceChannel::HandOver::Taken; }, 30000),
                     qPrintable(QStringLiteral("lock %1, socket %2, second start %3")
                                    .arg(probe.lockIsHeld() ? QStringLiteral("held") : QStringLiteral("free"),
                                         isSocket(name_) ? QStringLiteral("there") : QStringLiteral("missing"), second.ending())));
            // The launch was taken while the first program was dead, so the second start is the
            // one serving, and it has to stay.
            QVERIFY(second.running());
        }
    }

    // Starts that race for the first place end with exactly one instance, every time.
    void racingFirstStartsLeaveOneInstance()
    {
        // Which program wins depends on timing, so one trial proves little. Each trial has a path
        // of its own, and its two programs are ended before the next begins.
        for (int trial = 0; trial < 12; ++trial) {
            const QString name = dir_.filePath(QStringLiteral("race-%1.socket").arg(trial));
            // Neither start waits for the other, so both can reach the lock at about the same
            // time.
            Orvel a(name, { QStringLiteral("--prelaunch") });
            Orvel b(name, { QStringLiteral("--prelaunch") });
            QVERIFY(a.process().waitForStarted(10000) && b.process().waitForStarted(10000));
            QVERIFY(testing_support::waitUntil([&] { return !a.running() || !b.running(); }, 30000));
            // If both had ended, a would count as the ended one and b as the instance, and the
            // check for a running instance at the end of the trial would fail.
            Orvel& ended = a.running() ? b : a;
            Orvel& instance = a.running() ? a : b;
            QCOMPARE(ended.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(ended.process().exitCode(), 0);
            InstanceChannel later(name);
            // A hand-over from outside shows that the survivor serves the socket and is not just
            // alive.
            QCOMPARE(later.handOver(LaunchActivatedEventArgs(), 30000), InstanceChannel::HandOver::Taken);
            QVERIFY2(instance.running(), qPrintable(QStringLiteral("trial %1").arg(trial)));
        }
    }

    // Only a socket is ever replaced; anything else at the path is reported and kept as it was.
    void somethingElseAtTheSocketPathIsLeftAlone_data()
    {
        QTest::addColumn<bool>("folder");
        // Words the error has to contain, so the user learns what is in the way.
        QTest::addColumn<QString>("kind");
        QTest::newRow("regular file") << false << QStringLiteral("a regular file");
        QTest::newRow("directory") << true << QStringLiteral("a directory");
    }

    void somethingElseAtTheSocketPathIsLeftAlone()
    {
        QFETCH(bool, folder);
        QFETCH(QString, kind);
        const QByteArray contents("the user's own notes\n");
        if (folder) {
            QVERIFY(QDir().mkdir(name_));
            // With a file inside, a folder that was removed and made again would be noticed.
            QFile inside(QDir(name_).filePath(QStringLiteral("kept.txt")));
            QVERIFY(inside.open(QIODevice::WriteOnly));
            // The file is flushed and closed when inside goes out of scope, so the contents are on
            // disk before listen looks at the path.
            inside.write(contents);
        } else {
            QFile file(name_);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }

        InstanceChannel channel(name_);
        QString error;
        QVERIFY(!channel.listen(&error));
        QVERIFY2(error.contains(kind) && error.contains(QStringLiteral("not a socket")), qPrintable(error));
        QVERIFY(!error.contains(QStringLiteral("Unknown error")));
        // Read back from the same place: the contents must be unchanged after the failed listen.
        QFile kept(folder ? QDir(name_).filePath(QStringLiteral("kept.txt")) : name_);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), contents);

        // A later start does not wait for a socket that cannot come: it is told why.
        InstanceChannel later(name_);
        // channel is still alive and keeps the lock although its listen failed, so a later one
        // finds it held.
        QCOMPARE(later.claim(), InstanceChannel::Claim::HeldElsewhere);
        // The answer has to be a refusal, not a wait until the time is up.
        QCOMPARE(later.handOver(LaunchActivatedEventArgs(), 10000, &error), InstanceChannel::HandOver::Refused);
        QVERIFY2(error.contains(kind), qPrintable(error));
    }

    // A channel that cannot take the lock never touches the socket of the one that holds it.
    void onlyTheLockHolderServes()
    {
        InstanceChannel holder(name_);
        // listen takes the lock as well, which is why the claim of the other channel below finds
        // it held.
        QVERIFY(holder.listen());
        InstanceChannel other(name_);
        // The lock also keeps two channels of one process apart, so this case needs no second
        // program.
        QCOMPARE(other.claim(), InstanceChannel::Claim::HeldElsewhere);
        QString error;
        QVERIFY(!other.listen(&error));
        QVERIFY2(error.contains(QStringLiteral("Another instance")), qPrintable(error));
        QVERIFY(isSocket(name_));
        QLocalSocket client;
        client.connectToServer(name_);
        // A socket file alone could be one the other channel had put there; the launch sent here
        // must reach the holder.
        QVERIFY(client.waitForConnected(20000));
        QSignalSpy launches(&holder, &InstanceChannel::launchReceived);
        client.write(framed(body(launchMagic, launchVersion, false, QStringLiteral("to the holder"))));
        QVERIFY(launches.wait(20000));
    }

    // Peers that connect and never finish a launch are hung up on, and their memory goes.
    void idleAndHalfSentConnectionsAreClosed_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("nothing sent") << QByteArray();
        const QByteArray whole = framed(body(launchMagic, launchVersion, false, QStringLiteral("never finished")));
        // The frame has 43 bytes, so 21 are sent: the length announcing 39, and 17 of those. The
        // channel is left waiting for the other 22.
        QTest::newRow("half a launch") << whole.left(whole.size() / 2);
        // The length reads 0x000ffff0, or 1048560, just under a megabyte, and 1000 bytes follow.
        // The explicit size 4 is needed because the literal starts with a zero byte, where a plain
        // string would end.
        QTest::newRow("a megabyte announced, a little sent") << QByteArray("\x00\x0f\xff\xf0", 4) + QByteArray(1000, 'x');
    }

    void idleAndHalfSentConnectionsAreClosed()
    {
        QFETCH(QByteArray, sent);
        InstanceChannel channel(name_);
        // Set before listen, so that the first connection already has the short limit of 300 ms.
        channel.setConnectionTimeout(300);
        QVERIFY(channel.listen());
        QLocalSocket client;
        bool disconnected = false;
        connect(&client, &QLocalSocket::disconnected, this, [&] { disconnected = true; });
        client.connectToServer(name_);
        QVERIFY(client.waitForConnected(20000));
        client.write(sent);
        client.flush();
        // Waits for the connection to be counted first; otherwise a count of 0 below could mean
        // that it had not been accepted yet.
        QVERIFY(testing_support::waitUntil([&] { return channel.connectionCount() == 1; }));
        // Both sides have to let go: the client sees the hang-up and the channel forgets the
        // connection.
        QVERIFY(testing_support::waitUntil([&] { return disconnected && channel.connectionCount() == 0; }, 10000));
    }

    // Beyond the cap, connections are closed at once; a launch gets through once there is room.
    void connectionsBeyondTheCapAreClosed()
    {
        InstanceChannel channel(name_);
        channel.setMaxConnections(3);
        // A minute is far longer than the waits here, so the idle connections do not time out and
        // make room by themselves.
        channel.setConnectionTimeout(60000);
        QVERIFY(channel.listen());
        std::vector<std::unique_ptr<QLocalSocket>> idle;
        for (int i = 0; i < 3; ++i) {
            idle.push_back(std::make_unique<QLocalSocket>());
            idle.back()->connectToServer(name_);
            QVERIFY(idle.back()->waitForConnected(20000));
        }
        // waitForConnected can succeed before the channel has accepted, since the kernel completes
        // the connection first. The cap is reached when the channel counts three.
        QVERIFY(testing_support::waitUntil([&] { return channel.connectionCount() == 3; }));

        QLocalSocket extra;
        bool refused = false;
        // Connected before connectToServer, so an immediate hang-up is not missed.
        connect(&extra, &QLocalSocket::disconnected, this, [&] { refused = true; });
        extra.connectToServer(name_);
        // A connection over the cap still succeeds for the client at first and is closed after
        // that.
        QVERIFY(extra.waitForConnected(20000));
        QVERIFY(testing_support::waitUntil([&] { return refused; }, 10000));
        // Turning the extra one away must not cost one of the three already there their place.
        QCOMPARE(channel.connectionCount(), 3);

        QSignalSpy launches(&channel, &InstanceChannel::launchReceived);
        idle.front()->abort();
        // The channel has to notice the free place, 3 down to 2, before the next client comes;
        // until then that client would be one too many.
        QVERIFY(testing_support::waitUntil([&] { return channel.connectionCount() == 2; }));
        QLocalSocket client;
        client.connectToServer(name_);
        QVERIFY(client.waitForConnected(20000));
        client.write(framed(body(launchMagic, launchVersion, false, QStringLiteral("room again"))));
        QVERIFY(launches.wait(10000));
        QCOMPARE(launches.at(0).at(0).value<LaunchActivatedEventArgs>().Arguments, QStringLiteral("room again"));
    }

    // Without a usable runtime folder the socket goes into a folder only this user can enter.
    void withoutARuntimeFolderTheSocketGoesIntoAPrivateOne()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The environment belongs to the whole process, and programs started by later cases
        // inherit it.
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
        QDir(home.path()).mkdir(QStringLiteral("shared"));
        // One hex digit each for owner, user, group and other, all of them set: a folder open to
        // everybody, which must not be used as the runtime folder.
        QFile::setPermissions(home.filePath(QStringLiteral("shared")), QFile::Permissions(0x7777));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath(QStringLiteral("shared"))));
        // Names a folder that does not exist yet.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
        const QString name = InstanceChannel::inRuntimeFolder(QStringLiteral("channel.socket"));
        // Asked a second time under the same environment, it must name the same path, or a later
        // start would look for the instance somewhere else.
        const QString again = InstanceChannel::inRuntimeFolder(QStringLiteral("channel.socket"));
        // Put back before the first check, because a failing check returns from the case at once.
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("XDG_CACHE_HOME", savedCache);

        const QString folder = QFileInfo(name).absolutePath();
        QVERIFY2(folder.startsWith(home.filePath(QStringLiteral("cache"))), qPrintable(name));
        InstanceChannel channel(name);
        // The lock can be taken there, so the path is usable and not just well named.
        QCOMPARE(channel.claim(), InstanceChannel::Claim::Taken);
        struct stat info {};
        // lstat looks at the folder itself: a link to a directory would fail the S_ISDIR check.
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::getuid());
        // The mask drops the file type bits, leaving the permissions: everything for the owner,
        // nothing for anyone else.
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
        QCOMPARE(again, name);
    }

private:
    // Starts the real program in the temporary folder, pointed at this test's socket.
    void startOrvel(QProcess& orvel, const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVEL_INSTANCE_SOCKET"), name_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        orvel.setProcessEnvironment(env);
        // A fixed folder, so the cases can tell which absolute path a relative name turns into.
        orvel.setWorkingDirectory(QDir::tempPath());
        orvel.start(QStringLiteral(ORVEL_BINARY), arguments);
    }

    // One folder for all the cases, removed with its contents when the test object goes.
    QTemporaryDir dir_;
    QString name_;
    // Never set back, so a name is not used twice in one run.
    int count_ = 0;
};

ORVEL_TEST_MAIN(InstanceChannelTest)
#include "tst_instance_channel.moc"
