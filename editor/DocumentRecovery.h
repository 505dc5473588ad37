// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/recovery/RecoveryStore.h"
#include "platform/recovery/SnapshotSchedule.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>

class QTextDocument;

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

class DocumentCapture;
class DocumentState;

// Keeps a recovery snapshot of one document while it holds unsaved changes: about a second after
// typing stops, and at least every half minute while it goes on (SnapshotSchedule), taken without
// holding up the window (DocumentCapture) and written on the store's thread. The snapshot goes
// when the document is saved or the user throws the changes away (discard()); a document that
// goes any other way (the program ends without asking) keeps it for the next start.
class DocumentRecovery : public QObject {
    Q_OBJECT
public:
    // Watches editor's document, whose file and line end state tells; both must outlive this
    // object. Snapshots go to store (RecoveryStore::current() when null; none at all when there
    // is none), timed by clock (a monotonic one when empty).
    DocumentRecovery(platform::RichEditBox* editor, DocumentState* state, platform::RecoveryStore* store = nullptr,
                     platform::SnapshotSchedule::Clock clock = {}, QObject* parent = nullptr);
    // A document that goes without unsaved changes (undone back to its file) takes its snapshot
    // along; one that still has them leaves it for the next start.
    ~DocumentRecovery() override;

    // The changes were saved (the text on disk is the editor's): the snapshot goes.
    void saved();
    // The user threw the changes away: the snapshot goes.
    void discard();
    // Takes a snapshot now when one is due by the clock (the timer does this by itself).
    void checkNow();
    // Takes a snapshot now, due or not.
    void snapshotNow();
    // The document is a recovered one: left is removed from the folder once this document's own
    // snapshot of it is on disk.
    void replaceOnceWritten(const platform::RecoveryStore::Left& left);

    // The file this document's snapshot is kept in; empty without a store.
    QString snapshotPath() const;
    // Whether a snapshot of this document is on disk or on its way there.
    bool hasSnapshot() const { return hasSnapshot_; }
    // The schedule, for tests that move its clock.
    const platform::SnapshotSchedule& schedule() const { return schedule_; }

Q_SIGNALS:
    // A snapshot of the document reached the disk.
    void snapshotWritten();

private:
    void changed();
    void armTimer();
    void captured(const QString& text, const QList<platform::SnapshotRun>& runs);
    void storeWrote(const QString& documentId);

    QPointer<platform::RichEditBox> editor_;
    QPointer<DocumentState> state_;
    QPointer<platform::RecoveryStore> store_;
    platform::SnapshotSchedule schedule_;
    DocumentCapture* capture_ = nullptr;
    QTimer timer_;
    QString id_;
    bool hasSnapshot_ = false;
    bool failureReported_ = false;
    qsizetype cursorAtStart_ = 0;
    std::optional<platform::RecoveryStore::Left> replaces_;
};

} // namespace Orvel_2_5
