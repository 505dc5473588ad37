// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/recovery/Snapshot.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QTextDocument;

namespace Orvel_2_5 {

// Takes a text document's text with its formats for a snapshot without holding up the window: a
// small document is taken at once; a large one a slice per turn of the event loop, each a few
// milliseconds long, while the user goes on typing. An edit in the part already taken is taken
// again in its place, so the result is the document as it is when the capture ends, whatever
// was typed meanwhile. Paragraph breaks come out as '\n'.
class DocumentCapture : public QObject {
    Q_OBJECT
public:
    // Captures document, which must outlive this object.
    explicit DocumentCapture(QTextDocument* document, QObject* parent = nullptr);

    // Starts a capture (a running one starts over). finished() follows, at once when the document
    // is small.
    void start();
    // Stops a running capture; finished() does not come.
    void cancel();
    bool isRunning() const { return running_; }

    // The longest a slice may take, in milliseconds.
    static constexpr int sliceMs = 4;

    // The text and runs of document's positions [from, to): what a capture appends.
    static void read(const QTextDocument& document, int from, int to, QString& text, QList<platform::SnapshotRun>& runs);

Q_SIGNALS:
    // The whole document, as it is now.
    void finished(const QString& text, const QList<platform::SnapshotRun>& runs);

private:
    void slice();
    void documentChanged(int position, int charsRemoved, int charsAdded);
    void truncate(qsizetype at);

    QPointer<QTextDocument> document_;
    QTimer next_;
    bool running_ = false;
    qsizetype frontier_ = 0;
    QString text_;
    QList<platform::SnapshotRun> runs_;
};

} // namespace Orvel_2_5
