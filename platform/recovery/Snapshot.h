// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/io/FileIdentity.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// A stretch of a snapshot's text in one format; length counts UTF-16 units.
struct SnapshotRun {
    // The effects a run carries, as bits.
    enum Flag : quint8 {
        Bold = 1,
        Italic = 2,
        Strikethrough = 4,
        // A line separator that is the file's own character, not a line end the user typed.
        FileLineSeparator = 8,
    };
    qsizetype length = 0;
    quint8 flags = 0;
    // The underline style as the text classes number it (0 none).
    quint8 underline = 0;
    friend bool operator==(const SnapshotRun&, const SnapshotRun&) = default;
};

// Everything needed to give a document back after a crash: where it came from (its file, or none
// for a new document), how it is written (encoding and line end), what its file was when loaded
// (to tell whether it changed since), where the cursor was, and the text with its formats. '\n'
// ends a paragraph; the runs cover the text exactly.
struct Snapshot {
    // The version of the layout on disk this program writes; older ones are read, newer refused.
    static constexpr int formatVersion = 1;

    QString file;
    // The encoding by its canonical name, and whether the file starts with a byte-order mark.
    QString encoding = QStringLiteral("UTF-8");
    bool byteOrderMark = false;
    QString lineEnd = QStringLiteral("LF");
    FileIdentity loaded;
    qsizetype cursor = 0;
    // When the text was taken, in milliseconds since the epoch.
    qint64 takenMs = 0;
    QString text;
    QList<SnapshotRun> runs;

    // The snapshot as the bytes of its file: a line naming the layout and its version, a line of
    // JSON with the header and the runs, then the text as UTF-8.
    QByteArray encode() const;
    // The header alone (text and runs left empty) when headerOnly; raises IOError with a message
    // that says what is wrong for bytes that are not a whole snapshot this program can read.
    static Snapshot decode(const QByteArray& bytes, bool headerOnly = false);
};

} // namespace platform
