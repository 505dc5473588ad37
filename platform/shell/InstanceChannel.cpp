// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/InstanceChannel.h"

#include "platform/errors/Error.h"
#include "platform/shell/LaunchProtocol.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

using launch_protocol::acknowledgement;
using launch_protocol::maxMessageSize;
// How often a waiting hand-over looks whether the instance it waits for still lives.
constexpr int holderProbeMs = 250;
// The pause before connecting again while the lock holder has no socket up yet.
constexpr int reconnectPauseMs = 50;

// A folder that only this user can enter and change: not a link, owned by the user, mode 0700.
bool isPrivateFolder(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// The user's own folder for fileName when the runtime folder cannot be used. The name must be
// one that every start finds, so it lives where only the user can create things (the cache
// folder in the home), named after the file; claim() makes it when it is missing. When what is
// there is not private, a new unguessable folder keeps this start safe, at the price of other
// starts not finding it.
QString privateFallbackFolder(const QString& fileName)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty()) {
        const QString folder = QDir(cache).filePath(fileName + QStringLiteral(".d"));
        if (!QFileInfo::exists(folder) || isPrivateFolder(folder))
            return folder;
    }
    QByteArray pattern = QFile::encodeName(QDir(QDir::tempPath()).filePath(fileName + QStringLiteral(".XXXXXX")));
    if (::mkdtemp(pattern.data()))
        return QFile::decodeName(pattern);
    return QDir::homePath();
}

QByteArray framedLaunch(const LaunchActivatedEventArgs& args)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << launch_protocol::magic << launch_protocol::version << args.PrelaunchActivated << args.Arguments << args.ArgumentList;
    QByteArray framed;
    QDataStream frame(&framed, QIODevice::WriteOnly);
    frame << message;
    return framed;
}

void setError(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

int sliceOf(const QDeadlineTimer& deadline, int ms)
{
    if (deadline.isForever())
        return ms;
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, ms));
}

} // namespace

bool peerIsSameUser(int socketFd)
{
    if (socketFd < 0)
        return false;
    ucred credentials {};
    socklen_t length = sizeof credentials;
    if (getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return false;
    return credentials.uid == getuid();
}

// One peer being served: its descriptor, what it has sent so far and what wakes the channel when
// it sends more. Closing it (deleting it) hangs up on the peer.
class InstanceChannel::Connection : public QObject {
public:
    Connection(int fd, QObject* parent)
        : QObject(parent)
        , fd_(fd)
        , notifier_(new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this))
    {
    }
    ~Connection() override
    {
        // The notifier goes before the descriptor it watches.
        delete notifier_;
        ::close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int fd() const { return fd_; }
    QSocketNotifier* notifier() const { return notifier_; }
    QByteArray& received() { return received_; }
    // Stops listening to the peer and hangs up once control is back in the event loop.
    void close()
    {
        notifier_->setEnabled(false);
        deleteLater();
    }

private:
    int fd_;
    QSocketNotifier* notifier_;
    QByteArray received_;
};

InstanceChannel::InstanceChannel(QString name, QObject* parent)
    : QObject(parent)
    , name_(std::move(name))
{
}

InstanceChannel::~InstanceChannel()
{
    stopServing();
    // Removed before the lock goes, so that the next holder never finds a socket nobody serves
    // as long as this process ends in order.
    if (ownsSocket_) {
        struct stat info {};
        const QByteArray path = QFile::encodeName(name_);
        if (::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_dev == socketDevice_
            && info.st_ino == socketInode_)
            ::unlink(path.constData());
    }
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

QString InstanceChannel::inRuntimeFolder(const QString& fileName)
{
    // Qt puts a runtime folder of a predictable name in the temporary folder when the session
    // has none; only the session's own is taken.
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (session.isEmpty() || folder != session || !isPrivateFolder(folder))
        folder = privateFallbackFolder(fileName);
    return QDir(folder).filePath(fileName);
}

QString InstanceChannel::lockNameFor(const QString& name)
{
    return name + QStringLiteral(".lock");
}

InstanceChannel::Claim InstanceChannel::claim(QString* error)
{
    if (lockFd_ >= 0)
        return Claim::Taken;
    const QString lockName = lockNameFor(name_);
    // The folder is made here, not when its name is worked out: naming it leaves no trace.
    const QString folder = QFileInfo(name_).absolutePath();
    if (!QFileInfo::exists(folder) && QDir().mkpath(QFileInfo(folder).absolutePath()))
        ::mkdir(QFile::encodeName(folder).constData(), 0700);
    const int fd = ::open(QFile::encodeName(lockName).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        setError(error, QStringLiteral("Cannot use the instance lock '%1': %2").arg(lockName, systemErrorText(errno)));
        return Claim::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        ::close(fd);
        setError(error, QStringLiteral("Cannot use the instance lock '%1': it is not a file of this user's own").arg(lockName));
        return Claim::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lockFd_ = fd;
        return Claim::Taken;
    }
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK)
        return Claim::HeldElsewhere;
    setError(error, QStringLiteral("Cannot lock '%1': %2").arg(lockName, systemErrorText(cause)));
    return Claim::Failed;
}

bool InstanceChannel::lockIsHeld() const
{
    if (lockFd_ >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(lockNameFor(name_)).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // A shared probe conflicts with the holder's exclusive lock and with nothing else for long.
    const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

InstanceChannel::HandOver InstanceChannel::handOver(const LaunchActivatedEventArgs& args, int timeoutMs, QString* error)
{
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    if (QFile::encodeName(name_).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        setError(error, QStringLiteral("The instance socket path '%1' is too long").arg(name_));
        return HandOver::Refused;
    }
    const QByteArray framed = framedLaunch(args);
    const QByteArray path = QFile::encodeName(name_);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    for (;;) {
        // Non-blocking, so that an instance whose queue of waiting peers is full makes this
        // start pause and try again rather than hang in connect.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            setError(error, QStringLiteral("Cannot make a socket to reach the instance: %1").arg(systemErrorText(errno)));
            return HandOver::Refused;
        }
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (connected) {
            if (!peerIsSameUser(fd)) {
                ::close(fd);
                setError(error, QStringLiteral("The instance socket '%1' is served by another user").arg(name_));
                return HandOver::Refused;
            }
            qsizetype written = 0;
            // A busy or stopped instance answers late, never wrongly: wait as long as it lives.
            for (;;) {
                pollfd wait { fd, short(written < framed.size() ? POLLOUT : POLLIN), 0 };
                const int ready = ::poll(&wait, 1, sliceOf(deadline, holderProbeMs));
                if (ready > 0 && written < framed.size()) {
                    const ssize_t sent = ::send(fd, framed.constData() + written, size_t(framed.size() - written), MSG_NOSIGNAL);
                    if (sent < 0 && errno != EAGAIN && errno != EINTR)
                        break; // hung up
                    if (sent > 0)
                        written += sent;
                    continue;
                }
                if (ready > 0) {
                    char reply = 0;
                    const ssize_t got = ::recv(fd, &reply, 1, 0);
                    if (got == 1 && reply == acknowledgement) {
                        ::close(fd);
                        return HandOver::Taken;
                    }
                    if (got >= 0 || (errno != EAGAIN && errno != EINTR))
                        break; // hung up, or answered something else
                    continue;
                }
                if (ready < 0 && errno != EINTR)
                    break;
                if (!lockIsHeld()) {
                    ::close(fd);
                    return HandOver::HolderGone;
                }
                if (deadline.hasExpired()) {
                    ::close(fd);
                    return HandOver::TimedOut;
                }
            }
        } else {
            // Only the lock holder may make the socket; while it holds the lock without one, it is
            // still starting, or it found something else at the path and said so.
            struct stat info {};
            if (::lstat(path.constData(), &info) == 0 && !S_ISSOCK(info.st_mode)) {
                ::close(fd);
                setError(error, QStringLiteral("The instance socket path '%1' is %2, not a socket").arg(name_, describeFileType(info.st_mode)));
                return HandOver::Refused;
            }
        }
        ::close(fd);
        if (!lockIsHeld())
            return HandOver::HolderGone;
        if (deadline.hasExpired())
            return HandOver::TimedOut;
        // The instance hung up without answering (it was full, or the launch took too long to
        // arrive) or has no socket yet: try again shortly.
        QThread::msleep(ulong(sliceOf(deadline, reconnectPauseMs)));
    }
}

bool InstanceChannel::listen(QString* error)
{
    if (serverFd_ >= 0)
        return true;
    QString why;
    switch (claim(&why)) {
    case Claim::Taken:
        break;
    case Claim::HeldElsewhere:
        setError(error, QStringLiteral("Another instance serves '%1'").arg(name_));
        return false;
    case Claim::Failed:
        setError(error, why);
        return false;
    }
    return bindSocket(error);
}

bool InstanceChannel::bindSocket(QString* error)
{
    const QByteArray path = QFile::encodeName(name_);
    sockaddr_un address {};
    if (path.size() >= qsizetype(sizeof address.sun_path)) {
        setError(error, QStringLiteral("The instance socket path '%1' is too long").arg(name_));
        return false;
    }
    // Holding the lock, this process is the only one that may make the socket. What is at the
    // path is a socket a run before it left behind, or something that is not ours to remove.
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            setError(error, QStringLiteral("Cannot serve other launches at '%1': it is %2, not a socket, and was left as it is")
                                .arg(name_, describeFileType(info.st_mode)));
            return false;
        }
        if (info.st_uid != ::getuid()) {
            setError(error, QStringLiteral("Cannot serve other launches at '%1': the socket there belongs to another user").arg(name_));
            return false;
        }
        if (::unlink(path.constData()) != 0 && errno != ENOENT) {
            setError(error, QStringLiteral("Cannot replace '%1': %2").arg(name_, systemErrorText(errno)));
            return false;
        }
    } else if (errno != ENOENT) {
        setError(error, QStringLiteral("Cannot use '%1': %2").arg(name_, systemErrorText(errno)));
        return false;
    }

    // bind never replaces anything: whatever appeared at the path meanwhile stays and fails it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        setError(error, QStringLiteral("Cannot make the instance socket: %1").arg(systemErrorText(errno)));
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const auto fail = [&](const QString& what) {
        const int cause = errno;
        ::close(fd);
        setError(error, QStringLiteral("%1 '%2': %3").arg(what, name_, systemErrorText(cause)));
        return false;
    };
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return fail(QStringLiteral("Cannot make the instance socket"));
    ownsSocket_ = true;
    if (::lstat(path.constData(), &info) == 0) {
        socketDevice_ = info.st_dev;
        socketInode_ = info.st_ino;
    }
    // Peers of other users are refused by their credentials as well; the mode keeps them from
    // connecting at all.
    if (::chmod(path.constData(), 0600) != 0 || ::listen(fd, 64) != 0)
        return fail(QStringLiteral("Cannot serve other launches at"));
    serverFd_ = fd;
    serverNotifier_ = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(serverNotifier_, &QSocketNotifier::activated, this, &InstanceChannel::accept);
    return true;
}

void InstanceChannel::stopServing()
{
    delete serverNotifier_;
    serverNotifier_ = nullptr;
    if (serverFd_ >= 0)
        ::close(serverFd_);
    serverFd_ = -1;
}

void InstanceChannel::accept()
{
    for (;;) {
        const int fd = ::accept4(serverFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // none waiting (or out of descriptors: the peers wait in the queue)
        }
        if (!peerIsSameUser(fd) || connections_ >= maxConnections_) {
            ::close(fd);
            continue;
        }
        auto* connection = new Connection(fd, this);
        ++connections_;
        connect(connection, &QObject::destroyed, this, &InstanceChannel::connectionClosed);
        // A peer that never finishes its launch does not keep its connection, or its memory.
        QTimer::singleShot(connectionTimeoutMs_, connection, [connection] { connection->close(); });
        connect(connection->notifier(), &QSocketNotifier::activated, this, [this, connection] { readFrom(connection); });
        readFrom(connection);
    }
}

void InstanceChannel::connectionClosed()
{
    --connections_;
    // Up to a megabyte per connection was buffered; the allocator would otherwise keep it.
    if (connections_ == 0)
        ::malloc_trim(0);
}

void InstanceChannel::readFrom(Connection* connection)
{
    QByteArray& received = connection->received();
    // Read no more than one launch may hold, plus the byte that shows the peer sent too much.
    for (;;) {
        const qsizetype room = maxMessageSize + 5 - received.size();
        if (room <= 0) {
            connection->close();
            return;
        }
        const qsizetype before = received.size();
        received.resize(before + std::min<qsizetype>(room, 64 * 1024));
        const ssize_t got = ::recv(connection->fd(), received.data() + before, size_t(received.size() - before), 0);
        received.resize(before + std::max<ssize_t>(got, 0));
        if (got > 0)
            continue;
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0 || errno != EAGAIN) {
            // The peer hung up (or the connection broke) before its launch was whole.
            connection->close();
            return;
        }
        break;
    }
    if (received.size() < 4)
        return; // wait for the rest
    // A frame that announces more than a launch may hold is refused before it is waited for.
    const quint32 length = quint32(uchar(received[0])) << 24 | quint32(uchar(received[1])) << 16 | quint32(uchar(received[2])) << 8 | uchar(received[3]);
    const qint64 bodyLength = length == 0xffffffffu ? 0 : qint64(length);
    if (bodyLength > maxMessageSize) {
        connection->close();
        return;
    }
    if (received.size() < 4 + bodyLength)
        return; // wait for the rest
    connection->notifier()->setEnabled(false);

    QDataStream body(received.mid(4, bodyLength));
    quint32 magic = 0;
    quint16 version = 0;
    LaunchActivatedEventArgs args;
    body >> magic >> version >> args.PrelaunchActivated >> args.Arguments;
    // The arguments one by one follow; a start that sent the joined string alone is still heard.
    if (body.status() == QDataStream::Ok && !body.atEnd())
        body >> args.ArgumentList;
    if (body.status() != QDataStream::Ok || magic != launch_protocol::magic || version != launch_protocol::version) {
        connection->close();
        return;
    }
    // One byte into an empty socket buffer never has to wait.
    ::send(connection->fd(), &acknowledgement, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    connection->close();
    Q_EMIT launchReceived(args);
}

} // namespace platform
