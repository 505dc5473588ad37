#pragma once

#include "EventArgs.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace platform {

// Lets a second start of the program hand its launch to the instance that is already running,
// over a local socket that only the same user can reach. Peers of another user are refused on
// both sides, and a socket left behind by a crashed run is replaced.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(QString name, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // fileName in the user's runtime folder (the temporary folder when there is none).
    static QString inRuntimeFolder(const QString& fileName);

    // Sends the launch to a running instance of the same user; true when it took it.
    bool handOver(const LaunchActivatedEventArgs& args, int timeoutMs = 3000);

    // Starts accepting launches; false (with the reason) when the socket cannot be served.
    bool listen(QString* error = nullptr);

Q_SIGNALS:
    // A launch handed over by another start of the program.
    void launchReceived(const platform::LaunchActivatedEventArgs& args);

private:
    void accept();
    void readFrom(QLocalSocket* socket);

    QString name_;
    QLocalServer* server_ = nullptr;
};

// True when the peer at the other end of the connected local socket runs as this user.
bool peerIsSameUser(const QLocalSocket& socket);

} // namespace platform
