#include "InstanceChannel.h"

#include "LaunchProtocol.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

bool peerIsSameUser(const QLocalSocket& socket)
{
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0)
        return false;
    ucred credentials {};
    socklen_t length = sizeof credentials;
    if (getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return false;
    return credentials.uid == getuid();
}

InstanceChannel::InstanceChannel(QString name, QObject* parent)
    : QObject(parent)
    , name_(std::move(name))
{
}

InstanceChannel::~InstanceChannel()
{
    if (server_)
        server_->close();
}

QString InstanceChannel::inRuntimeFolder(const QString& fileName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(fileName);
}

bool InstanceChannel::handOver(const LaunchActivatedEventArgs& args, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    if (!peerIsSameUser(socket))
        return false;

    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << launch_protocol::magic << launch_protocol::version << args.PrelaunchActivated << args.Arguments;
    QByteArray framed;
    QDataStream frame(&framed, QIODevice::WriteOnly);
    frame << message;
    socket.write(framed);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char reply = 0;
    return socket.getChar(&reply) && reply == launch_protocol::acknowledgement;
}

bool InstanceChannel::listen(QString* error)
{
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &InstanceChannel::accept);
    }
    if (server_->listen(name_))
        return true;
    // Nobody answered on it (handOver came first), so the socket is what a crashed run left.
    if (server_->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(name_);
        if (server_->listen(name_))
            return true;
    }
    if (error)
        *error = server_->errorString();
    return false;
}

void InstanceChannel::accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void InstanceChannel::readFrom(QLocalSocket* socket)
{
    if (socket->bytesAvailable() > launch_protocol::maxMessageSize) {
        socket->abort();
        return;
    }
    QDataStream in(socket);
    in.startTransaction();
    QByteArray message;
    in >> message;
    if (!in.commitTransaction())
        return; // wait for the rest

    QDataStream body(message);
    quint32 magic = 0;
    quint16 version = 0;
    LaunchActivatedEventArgs args;
    body >> magic >> version >> args.PrelaunchActivated >> args.Arguments;
    if (body.status() != QDataStream::Ok || magic != launch_protocol::magic || version != launch_protocol::version) {
        socket->abort();
        return;
    }
    socket->putChar(launch_protocol::acknowledgement);
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT launchReceived(args);
}

} // namespace platform
