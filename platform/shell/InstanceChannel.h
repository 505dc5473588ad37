// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors/EventArgs.h"

#include <QObject>
#include <QString>

#include <sys/types.h>

class QSocketNotifier;

namespace platform {

// Lets a second start of the program hand its launch to the instance that is already running,
// over a local socket that only the same user can reach. The running instance holds an exclusive
// lock on a file beside the socket for its whole life: only the lock holder creates, replaces or
// removes the socket, so a start that cannot take the lock knows an instance is alive, however
// long that instance takes to answer. Peers of another user are refused on both sides.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // What claim() found.
    enum class Claim {
        Taken, // this process now holds the lock and is the instance
        HeldElsewhere, // another live process holds it
        Failed, // the lock file cannot be used (the reason is given)
    };
    // How a hand-over ended.
    enum class HandOver {
        Taken, // the running instance acknowledged the launch
        HolderGone, // nobody holds the lock any more: claim it and be the instance
        Refused, // what answers is not this user's instance (the reason is given)
        TimedOut, // the instance did not answer within the time given
    };

    explicit InstanceChannel(QString name, QObject* parent = nullptr);
    // Stops serving, removes the socket this process created and releases the lock.
    ~InstanceChannel() override;

    // fileName in the user's runtime folder, or, when there is none that only the user can enter,
    // in a folder of the user's own that is (mode 0700, owned by the user, not a link).
    static QString inRuntimeFolder(const QString& fileName);

    // The lock file that guards the socket at name.
    static QString lockNameFor(const QString& name);

    // Takes the instance lock without waiting. Once taken it is held until the channel goes.
    Claim claim(QString* error = nullptr);
    // True when this channel holds the instance lock.
    bool holdsLock() const { return lockFd_ >= 0; }
    // True when some process holds the instance lock (this one included).
    bool lockIsHeld() const;

    // Sends the launch to the instance that holds the lock. With a negative timeout it waits as
    // long as that instance lives, however busy or stopped it is, and ends only with Taken,
    // HolderGone or Refused.
    HandOver handOver(const LaunchActivatedEventArgs& args, int timeoutMs = -1, QString* error = nullptr);

    // Starts accepting launches; false (with the reason) when the socket cannot be served. Takes
    // the lock first when it is free; a channel that cannot hold the lock never touches the path.
    // What is at the path is replaced only when it is a socket of this user that a run which no
    // longer holds the lock left behind; anything else is left untouched and reported.
    bool listen(QString* error = nullptr);

    // How long a connection may take to deliver its whole launch before it is closed.
    void setConnectionTimeout(int ms) { connectionTimeoutMs_ = ms; }
    // How many connections are served at once; further ones are closed at once.
    void setMaxConnections(int count) { maxConnections_ = count; }
    // The connections being served now.
    int connectionCount() const { return connections_; }

Q_SIGNALS:
    // A launch handed over by another start of the program.
    void launchReceived(const platform::LaunchActivatedEventArgs& args);

private:
    class Connection;

    void accept();
    void readFrom(Connection* connection);
    void connectionClosed();
    bool bindSocket(QString* error);
    void stopServing();

    QString name_;
    // The listening socket and what tells the event loop about peers waiting on it.
    int serverFd_ = -1;
    QSocketNotifier* serverNotifier_ = nullptr;
    int lockFd_ = -1;
    // The socket file this process created, known by its inode so that nothing else is removed.
    dev_t socketDevice_ = 0;
    ino_t socketInode_ = 0;
    bool ownsSocket_ = false;
    int connectionTimeoutMs_ = 5000;
    int maxConnections_ = 16;
    int connections_ = 0;
};

// True when the peer at the other end of the connected local socket descriptor runs as this user.
bool peerIsSameUser(int socketFd);

} // namespace platform
