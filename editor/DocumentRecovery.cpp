// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DocumentRecovery.h"

#include "editor/DocumentCapture.h"
#include "editor/DocumentState.h"

#include "platform/errors/ErrorReporter.h"
#include "platform/text/RichEditBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextDocument>

namespace Orvel_2_5 {

DocumentRecovery::DocumentRecovery(platform::RichEditBox* editor, DocumentState* state, platform::RecoveryStore* store,
                                   platform::SnapshotSchedule::Clock clock, QObject* parent)
    : QObject(parent)
    , editor_(editor)
    , state_(state)
    , store_(store ? store : platform::RecoveryStore::current())
    , schedule_(std::move(clock))
{
    // Without a store nothing is connected and the capture stays null, which the other methods
    // check for, so the object is there but does nothing.
    if (!store_)
        return;
    id_ = store_->newDocumentId();
    capture_ = new DocumentCapture(editor->document(), this);
    connect(capture_, &DocumentCapture::finished, this, &DocumentRecovery::captured);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &DocumentRecovery::checkNow);
    connect(editor->document(), &QTextDocument::contentsChanged, this, &DocumentRecovery::changed);
    // The store reports the writes of every document it keeps, so the receivers compare the id
    // with their own.
    connect(store_, &platform::RecoveryStore::written, this, &DocumentRecovery::storeWrote);
    connect(store_, &platform::RecoveryStore::writeFailed, this, [this](const QString& documentId, const QString& message) {
        // Said once: a folder that cannot be used fails every snapshot alike.
        if (documentId == id_ && !failureReported_ && (failureReported_ = true))
            platform::ErrorReporter::report(QCoreApplication::translate("DocumentRecovery", "Your unsaved changes could not be kept for recovery: %1").arg(message));
    });
}

DocumentRecovery::~DocumentRecovery()
{
    // Only an unmodified document removes its snapshot; if the editor is already gone, the
    // modified mark cannot be read and the snapshot is kept.
    if (hasSnapshot_ && store_ && editor_ && !editor_->document()->isModified())
        store_->remove(id_);
}

void DocumentRecovery::changed()
{
    if (!editor_ || !store_)
        return;
    // A text being loaded is not a change of the user's; an unchanged one has nothing to keep,
    // unless an older snapshot of it must follow it.
    if (editor_->isLoadingPlainText() || (!editor_->document()->isModified() && !hasSnapshot_))
        return;
    schedule_.changed();
    armTimer();
}

void DocumentRecovery::armTimer()
{
    const auto wait = schedule_.msUntilDue();
    // No wait means that no change is pending.
    if (!wait) {
        timer_.stop();
        return;
    }
    // A timer already set for the longest bound must not be pushed back by each key.
    const qint64 remaining = timer_.isActive() ? timer_.remainingTime() : -1;
    // Starts an idle timer, brings a later one forward, and pushes one back only when it would
    // fire over 50 ms too early. With 800 ms remaining, a wait of 820 leaves it alone and one of
    // 1000 restarts it. A wait cut to a minute is no loss, as checkNow() arms the timer again when
    // it fires early.
    if (remaining < 0 || *wait < remaining || *wait > remaining + 50)
        timer_.start(int(std::min<qint64>(*wait, 60000)));
}

void DocumentRecovery::checkNow()
{
    if (!schedule_.isPending())
        return;
    if (!schedule_.isDue()) {
        armTimer();
        return;
    }
    snapshotNow();
}

void DocumentRecovery::snapshotNow()
{
    if (!store_ || !editor_ || !capture_)
        return;
    // Marked as taken before the capture starts, so that an edit made while it runs counts as a
    // new change and gets a snapshot of its own.
    schedule_.taken();
    timer_.stop();
    // Kept for captured(), in case the editor is gone by then. It has to be set before start(),
    // which for a small document delivers the text within the call.
    cursorAtStart_ = editor_->textCursor().position();
    capture_->start();
}

void DocumentRecovery::captured(const QString& text, const QList<platform::SnapshotRun>& runs)
{
    if (!store_ || !state_)
        return;
    platform::Snapshot snapshot;
    snapshot.file = state_->file();
    snapshot.encoding = QString::fromLatin1(state_->encoding().name());
    snapshot.byteOrderMark = state_->encoding().hasByteOrderMark();
    snapshot.lineEnd = lineEndName(state_->lineEnd());
    snapshot.loaded = state_->fileIdentity();
    snapshot.cursor = editor_ ? editor_->textCursor().position() : cursorAtStart_;
    snapshot.takenMs = QDateTime::currentMSecsSinceEpoch();
    snapshot.text = text;
    snapshot.runs = runs;
    // Set when the write is handed over, not when it ends, so that saved() also removes a snapshot
    // still on its way.
    hasSnapshot_ = true;
    store_->write(id_, std::move(snapshot));
}

void DocumentRecovery::storeWrote(const QString& documentId)
{
    // A write that ends after saved() has cleared the flag is ignored.
    if (documentId != id_ || !hasSnapshot_)
        return;
    // The recovered snapshot goes only now that its successor is on disk, so there is no moment
    // without either.
    if (replaces_ && store_) {
        store_->discard(*replaces_);
        replaces_.reset();
    }
    Q_EMIT snapshotWritten();
}

void DocumentRecovery::saved()
{
    if (!store_)
        return;
    // Stopped first: a capture left running would end later and write a snapshot of text that is
    // already saved.
    if (capture_)
        capture_->cancel();
    schedule_.clear();
    timer_.stop();
    // A recovered document written to its file needs neither snapshot.
    if (replaces_) {
        store_->discard(*replaces_);
        replaces_.reset();
    }
    if (hasSnapshot_)
        store_->remove(id_);
    hasSnapshot_ = false;
}

void DocumentRecovery::discard()
{
    // Both endings need the same clearing away; neither touches the document's text.
    saved();
}

void DocumentRecovery::replaceOnceWritten(const platform::RecoveryStore::Left& left)
{
    // Remembered before the snapshot is taken, so that the write it leads to finds what it
    // replaces.
    replaces_ = left;
    snapshotNow();
}

QString DocumentRecovery::snapshotPath() const
{
    return store_ ? store_->pathOf(id_) : QString();
}

} // namespace Orvel_2_5
