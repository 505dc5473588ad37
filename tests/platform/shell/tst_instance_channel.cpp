#include "InstanceChannel.h"
#include "LaunchProtocol.h"

#include "TestSupport.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace platform;

Q_DECLARE_METATYPE(platform::LaunchActivatedEventArgs)

namespace {

using launch_protocol::acknowledgement;
constexpr quint32 launchMagic = launch_protocol::magic;
constexpr quint16 launchVersion = launch_protocol::version;

QByteArray body(quint32 magic, quint16 version, bool prelaunch, const QString& arguments)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << magic << version << prelaunch << arguments;
    return message;
}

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
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), std::min<size_t>(encoded.size(), sizeof address.sun_path - 1));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

} // namespace

class InstanceChannelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<LaunchActivatedEventArgs>();
        QVERIFY(dir_.isValid());
    }

    void init()
    {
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
        QTest::newRow("no arguments") << QStringList() << QString() << false;
        QTest::newRow("two words") << QStringList { QStringLiteral("hello"), QStringLiteral("world") } << QStringLiteral("hello world") << false;
        QTest::newRow("prelaunch") << QStringList { QStringLiteral("--prelaunch") } << QString() << true;
        QTest::newRow("text beyond Latin-1") << QStringList { QStringLiteral("notes-\u00e9\u4e2d.txt") } << QStringLiteral("notes-\u00e9\u4e2d.txt") << false;
    }

    void secondProgramHandsItsLaunchOverAndExits()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QFETCH(bool, prelaunch);
        InstanceChannel channel(name_);
        QVERIFY(channel.listen());
        QSignalSpy launches(&channel, &InstanceChannel::launchReceived);

        QProcess orvel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVEL_INSTANCE_SOCKET"), name_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        orvel.setProcessEnvironment(env);
        orvel.start(QStringLiteral(ORVEL_BINARY), arguments);
        QVERIFY(orvel.waitForStarted(10000));

        QVERIFY(testing_support::waitUntil([&] { return !launches.isEmpty() && orvel.state() == QProcess::NotRunning; }, 30000));
        QCOMPARE(orvel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(orvel.exitCode(), 0);
        QCOMPARE(launches.size(), 1);
        const auto args = launches.at(0).at(0).value<LaunchActivatedEventArgs>();
        QCOMPARE(args.Arguments, expected);
        QCOMPARE(args.PrelaunchActivated, prelaunch);
    }

    void staleSocketIsReplacedOnListen()
    {
        QVERIFY(leaveStaleSocket(name_));
        QLocalSocket probe;
        probe.connectToServer(name_);
        QVERIFY(!probe.waitForConnected(1000));

        InstanceChannel channel(name_);
        QString error;
        QVERIFY2(channel.listen(&error), qPrintable(error));

        QSignalSpy launches(&channel, &InstanceChannel::launchReceived);
        QLocalSocket client;
        client.connectToServer(name_);
        QVERIFY(client.waitForConnected(5000));
        client.write(framed(body(launchMagic, launchVersion, false, QStringLiteral("after crash"))));
        QVERIFY(launches.wait(5000));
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
        const bool taken = testing_support::waitUntil([&] { return orvel.state() != QProcess::Running || later.handOver(args, 1000); }, 30000);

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
        QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    }

    void launchIsAcknowledgedOnlyWhenWellFormed_data()
    {
        QTest::addColumn<QList<QByteArray>>("writes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("arguments");
        const QByteArray good = framed(body(launchMagic, launchVersion, false, QStringLiteral("a b")));
        QTest::newRow("well-formed") << QList<QByteArray> { good } << true << QStringLiteral("a b");
        QTest::newRow("well-formed, in two pieces") << QList<QByteArray> { good.left(7), good.mid(7) } << true << QStringLiteral("a b");
        QTest::newRow("wrong magic") << QList<QByteArray> { framed(body(0x12345678, launchVersion, false, QStringLiteral("x"))) } << false << QString();
        QTest::newRow("other version") << QList<QByteArray> { framed(body(launchMagic, 2, false, QStringLiteral("x"))) } << false << QString();
        QByteArray cut = body(launchMagic, launchVersion, false, QStringLiteral("x"));
        cut.chop(3);
        QTest::newRow("body cut short") << QList<QByteArray> { framed(cut) } << false << QString();
        QTest::newRow("empty body") << QList<QByteArray> { framed(QByteArray()) } << false << QString();
        QTest::newRow("null body") << QList<QByteArray> { QByteArray("\xff\xff\xff\xff", 4) } << false << QString();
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
        QVERIFY(client.waitForConnected(5000));
        QByteArray reply;
        bool disconnected = false;
        connect(&client, &QLocalSocket::readyRead, this, [&] { reply += client.readAll(); });
        connect(&client, &QLocalSocket::disconnected, this, [&] { disconnected = true; });
        for (const QByteArray& piece : writes) {
            client.write(piece);
            client.flush();
            QVERIFY(testing_support::waitUntil([&] { return client.bytesToWrite() == 0 || disconnected; }));
        }

        // Either way the channel ends the conversation: with the acknowledgement or by hanging up.
        QVERIFY(testing_support::waitUntil([&] { return disconnected; }, 10000));
        reply += client.readAll();
        if (accepted) {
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
        QVERIFY(next.waitForConnected(5000));
        next.write(framed(body(launchMagic, launchVersion, true, QStringLiteral("next"))));
        QVERIFY(testing_support::waitUntil([&] { return launches.size() == (accepted ? 2 : 1); }));
        QVERIFY(launches.last().at(0).value<LaunchActivatedEventArgs>().PrelaunchActivated);
    }

private:
    QTemporaryDir dir_;
    QString name_;
    int count_ = 0;
};

QTEST_MAIN(InstanceChannelTest)
#include "tst_instance_channel.moc"
