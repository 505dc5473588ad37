// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/recovery/RecoveryStore.h"

#include "platform/errors/Error.h"
#include "platform/io/FileIO.h"
#include "platform/io/InPlaceBackup.h"
#include "platform/recovery/SnapshotWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

RecoveryStore* g_current = nullptr;

const QString kLockPrefix = QStringLiteral("run-");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kSnapshotSuffix = QStringLiteral(".snapshot");
const QString kBackupSuffix = QStringLiteral(".backup");

QString lockPath(const QString& folder, const QString& session)
{
    return QDir(folder).filePath(kLockPrefix + session + kLockSuffix);
}

// The run a snapshot file belongs to: its name is "<run>-<document>.snapshot".
QString sessionOf(const QString& fileName)
{
    const qsizetype dash = fileName.indexOf(QLatin1Char('-'));
    return dash > 0 ? fileName.left(dash) : QString();
}

// Opens (making it when missing) and locks the file at path without waiting: the descriptor, or
// -1 when another open file holds the lock.
int lockWithoutWaiting(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString RecoveryStore::defaultFolder(const QString& applicationFolder)
{
    // Qt 6.4 has no standard location for state; XDG_STATE_HOME names it, ~/.local/state by default.
    QString base = QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME"));
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QLatin1Char('/') + applicationFolder + QStringLiteral("/recovery"));
}

RecoveryStore::RecoveryStore(const QString& folder, QObject* parent)
    : QObject(parent)
    , folder_(QDir::cleanPath(QDir(folder).absolutePath()))
{
    session_ = QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    writer_ = std::make_unique<SnapshotWriter>([this](const QString& path, bool removal, const QString& error) {
        const QString id = QFileInfo(path).completeBaseName().mid(session_.size() + 1);
        QMetaObject::invokeMethod(
            this,
            [this, id, removal, error] {
                if (!error.isEmpty())
                    Q_EMIT writeFailed(id, error);
                else if (!removal)
                    Q_EMIT written(id);
            },
            Qt::QueuedConnection);
    });
}

void RecoveryStore::open()
{
    if (lockFd_ >= 0)
        return;
    FileIO::makePrivateFolder(folder_);
    for (int attempt = 0; attempt < 8 && lockFd_ < 0; ++attempt) {
        const QString path = lockPath(folder_, session_);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno == EEXIST) {
            session_ = QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
            continue;
        }
        if (fd < 0)
            throw IOError(QCoreApplication::translate("RecoveryStore", "Cannot use the recovery folder '%1': %2").arg(folder_, systemErrorText(errno)));
        if (beforeLock_)
            beforeLock_();
        ::flock(fd, LOCK_EX);
        // Until it is locked, another run cleaning up takes the new file for one a gone run left
        // and removes it; a lock on a file no longer in the folder would leave this run's
        // snapshots to look ownerless to the next run. Such a file is made again.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) != 0 || ::stat(QFile::encodeName(path).constData(), &named) != 0 ||
            held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        lockFd_ = fd;
    }
    if (lockFd_ < 0)
        throw IOError(QCoreApplication::translate("RecoveryStore", "Cannot use the recovery folder '%1': no lock of its own could be made").arg(folder_));
    FileIO::syncFolder(folder_, std::nothrow);
}

RecoveryStore::~RecoveryStore()
{
    if (g_current == this)
        g_current = nullptr;
    writer_.reset();
    for (auto it = claimed_.cbegin(); it != claimed_.cend(); ++it)
        ::close(it.value());
    if (lockFd_ < 0)
        return;
    const QDir dir(folder_);
    const bool anyLeft = !dir.entryList({ session_ + QStringLiteral("-*") + kSnapshotSuffix }, QDir::Files).isEmpty();
    if (!anyLeft)
        ::unlink(QFile::encodeName(lockPath(folder_, session_)).constData());
    ::close(lockFd_);
}

RecoveryStore* RecoveryStore::current()
{
    return g_current;
}

void RecoveryStore::setCurrent(RecoveryStore* store)
{
    g_current = store;
}

QString RecoveryStore::newDocumentId()
{
    return QString::number(++nextDocument_);
}

QString RecoveryStore::pathOf(const QString& documentId) const
{
    return QDir(folder_).filePath(session_ + QLatin1Char('-') + documentId + kSnapshotSuffix);
}

void RecoveryStore::write(const QString& documentId, Snapshot snapshot)
{
    try {
        open();
    } catch (const Error& e) {
        Q_EMIT writeFailed(documentId, e.Message());
        return;
    }
    writer_->write(pathOf(documentId), std::move(snapshot));
}

void RecoveryStore::remove(const QString& documentId)
{
    if (lockFd_ >= 0)
        writer_->remove(pathOf(documentId));
}

bool RecoveryStore::flush(int timeoutMs)
{
    return writer_->waitIdle(timeoutMs);
}

void RecoveryStore::setWriteDelayForTesting(int delayMs)
{
    writer_->setDelay(delayMs);
}

void RecoveryStore::setBeforeLockForTesting(std::function<void()> hook)
{
    beforeLock_ = std::move(hook);
}

QList<RecoveryStore::Left> RecoveryStore::claimLeft()
{
    QList<Left> left;
    const QDir dir(folder_);
    if (!dir.exists())
        return left;
    QSet<QString> sessions;
    for (const QString& name : dir.entryList({ QStringLiteral("*") + kSnapshotSuffix }, QDir::Files, QDir::Name)) {
        const QString session = sessionOf(name);
        if (!session.isEmpty() && session != session_)
            sessions.insert(session);
    }
    // A run that is gone and left no snapshot leaves only its lock file.
    for (const QString& name : dir.entryList({ kLockPrefix + QStringLiteral("*") + kLockSuffix }, QDir::Files)) {
        const QString session = name.mid(kLockPrefix.size(), name.size() - kLockPrefix.size() - kLockSuffix.size());
        if (session != session_ && !sessions.contains(session) && !claimed_.contains(session)) {
            const int fd = lockWithoutWaiting(dir.filePath(name));
            if (fd >= 0) {
                ::unlink(QFile::encodeName(dir.filePath(name)).constData());
                ::close(fd);
            }
        }
    }
    for (const QString& session : std::as_const(sessions)) {
        if (!claimed_.contains(session)) {
            const int fd = lockWithoutWaiting(lockPath(folder_, session));
            if (fd < 0)
                continue; // that run is alive: its snapshots are its own
            claimed_.insert(session, fd);
        }
        // Half-written snapshots of a run that is gone are of no use.
        for (const QString& name : dir.entryList({ QStringLiteral(".") + session + QStringLiteral("-*.tmp") }, QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(name));
        for (const QString& name : dir.entryList({ session + QStringLiteral("-*") + kSnapshotSuffix }, QDir::Files, QDir::Name)) {
            const QString path = dir.filePath(name);
            QFile file(path);
            Snapshot header;
            if (file.open(QIODevice::ReadOnly)) {
                try {
                    header = Snapshot::decode(file.read(64 * 1024), true);
                } catch (...) {
                    // Listed all the same: the user decides, and load() says what is wrong.
                    header.takenMs = QFileInfo(path).lastModified().toMSecsSinceEpoch();
                }
            }
            left.append({ path, header, false });
        }
    }
    for (const InPlaceBackup::Left& backup : InPlaceBackup::leftIn(folder_)) {
        const QString name = QFileInfo(backup.backupPath).fileName();
        if (claimed_.contains(name))
            continue;
        const int fd = ::open(QFile::encodeName(backup.backupPath).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        claimed_.insert(name, fd);
        Snapshot header;
        header.file = backup.filePath;
        header.takenMs = backup.modifiedMs;
        left.append({ backup.backupPath, header, true });
    }
    return left;
}

Snapshot RecoveryStore::load(const Left& left) const
{
    if (left.interruptedSave) {
        Snapshot snapshot = left.header;
        const QByteArray bytes = InPlaceBackup::contentsOf(left.path);
        snapshot.text = FileIO::decodeText(bytes, QFileInfo(left.header.file).fileName());
        snapshot.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        snapshot.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (!snapshot.text.isEmpty())
            snapshot.runs.append({ snapshot.text.size(), 0, 0 });
        // The file itself may be half written: the old text comes back as a document of its own.
        snapshot.loaded = {};
        return snapshot;
    }
    return Snapshot::decode(FileIO::readBytes(left.path));
}

void RecoveryStore::discard(const Left& left)
{
    QFile::remove(left.path);
    FileIO::syncFolder(folder_, std::nothrow);
    const QString name = QFileInfo(left.path).fileName();
    if (left.interruptedSave) {
        if (const auto it = claimed_.find(name); it != claimed_.end()) {
            ::close(it.value());
            claimed_.erase(it);
        }
        return;
    }
    releaseClaim(sessionOf(name));
}

void RecoveryStore::releaseClaim(const QString& session)
{
    const auto it = claimed_.find(session);
    if (it == claimed_.end())
        return;
    if (!QDir(folder_).entryList({ session + QStringLiteral("-*") + kSnapshotSuffix }, QDir::Files).isEmpty())
        return;
    ::unlink(QFile::encodeName(lockPath(folder_, session)).constData());
    ::close(it.value());
    claimed_.erase(it);
}

} // namespace platform
