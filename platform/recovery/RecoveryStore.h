// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/recovery/Snapshot.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

#include <memory>

namespace platform {

class SnapshotWriter;

// The recovery folder of one run of the program: the snapshots of its modified documents, one
// file each (mode 0600, in a folder of mode 0700), written on a thread of its own, atomically,
// each file and the folder synced. The run holds a lock of its own in the folder for as long as
// it lives; snapshots whose run holds no lock any more (it crashed or was killed) are what a later
// run offers to recover, and the run that claims them holds their lock until each is recovered or
// discarded, so that two runs never take the same ones and a run never takes a live one's.
class RecoveryStore : public QObject {
    Q_OBJECT
public:
    // A snapshot (or a copy kept during a write in place) that no running program holds.
    struct Left {
        QString path; // the file in the recovery folder
        Snapshot header; // its header (the text is read by load())
        bool interruptedSave = false; // the old contents of header.file kept while it was written in place
    };

    // The recovery folder: $XDG_STATE_HOME/<applicationFolder>/recovery, with ~/.local/state
    // when XDG_STATE_HOME is unset or not absolute.
    static QString defaultFolder(const QString& applicationFolder);

    // A store in folder. Nothing is made on disk until the first snapshot: then the folder (mode
    // 0700, also when it was there with a wider one) and this run's lock in it.
    explicit RecoveryStore(const QString& folder, QObject* parent = nullptr);
    // Finishes the writes under way and lets the locks go; the run's own lock file goes along
    // when none of its snapshots is left.
    ~RecoveryStore() override;

    // The store documents keep their snapshots in; null when there is none (recovery is off).
    static RecoveryStore* current();
    // Makes store the current one (null: none).
    static void setCurrent(RecoveryStore* store);

    QString folder() const { return folder_; }
    // A name for a new document's snapshot, unique in this run.
    QString newDocumentId();
    // The file the snapshot of documentId is kept in.
    QString pathOf(const QString& documentId) const;

    // Makes the folder and takes this run's lock there, when not done yet; raises IOError when
    // either cannot be made.
    void open();
    // Writes snapshot as the one of documentId, after what is queued; a newer snapshot of the same
    // document that comes while an older one waits takes its place. writeFailed() when the folder
    // cannot be used.
    void write(const QString& documentId, Snapshot snapshot);
    // Removes documentId's snapshot once what is queued before it is done.
    void remove(const QString& documentId);
    // Waits until every queued write and removal is done (shutdown, tests). True when all were.
    bool flush(int timeoutMs = 30000);

    // Claims what runs that are gone left behind: snapshots and copies of interrupted writes in
    // place. Each stays on disk, held by this run, until recovered (take) or discarded.
    QList<Left> claimLeft();
    // The whole snapshot of a claimed entry; raises IOError when it cannot be read. For an
    // interrupted save it is the old contents, as text, with no file of its own.
    Snapshot load(const Left& left) const;
    // Removes a claimed entry from disk (recovered into a document, which keeps its own snapshot
    // from now on, or discarded by the user).
    void discard(const Left& left);

    // Makes writes take at least delayMs each, to test what happens while one goes on.
    void setWriteDelayForTesting(int delayMs);
    // Calls hook between making this run's lock file and locking it, to test what another run
    // does in that moment.
    void setBeforeLockForTesting(std::function<void()> hook);

Q_SIGNALS:
    // documentId's snapshot is on disk.
    void written(const QString& documentId);
    // documentId's snapshot could not be written; message says why.
    void writeFailed(const QString& documentId, const QString& message);

private:
    void releaseClaim(const QString& session);

    QString folder_;
    QString session_;
    std::function<void()> beforeLock_;
    int lockFd_ = -1;
    quint64 nextDocument_ = 0;
    // Locks of runs that are gone, held while their snapshots wait for the user's choice.
    QHash<QString, int> claimed_;
    std::unique_ptr<SnapshotWriter> writer_;
};

} // namespace platform
