// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/encoding/TextEncoding.h"
#include "platform/io/FileIdentity.h"
#include "platform/io/StorageFile.h"

#include <QCoroTask>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Orvel_2_5::textimport {

// A text file as it was read: its absolute path, its whole text, the encoding it was read in
// (with its byte-order mark), whether it is only shown, not edited (a binary file), and what the
// file was as it was read (to tell a later change by another program).
struct TextFile {
    QString path;
    QString text;
    platform::TextEncoding encoding = {};
    bool readOnly = false;
    platform::FileIdentity identity {};
    // False when the text is known to hold no U+2028 of its own, so that nothing needs to look.
    bool mayHoldLineSeparators = true;
};

// The file types the open picker offers, in the order it lists them.
const QStringList& openableFileTypes();

// Lets the user pick one file: the dialog offers openableFileTypes(), then every file. Null when
// the user cancels.
QCoro::Task<std::shared_ptr<platform::StorageFile>> pickTextFile();

// Reads the file at path as text (strict decoding, see FileIO::ReadTextAsync), with a busy
// pointer while the read takes long; the text is looked through on a worker too. Nothing when owner is destroyed meanwhile. A binary file
// fails the task with platform::BinaryFileError. A file that cannot be read as text, or that holds a character the editor cannot keep as itself (U+2029,
// U+FDD0, U+FDD1), fails the task with a message that says why; nothing is changed.
QCoro::Task<std::optional<TextFile>> readTextFile(const QObject* owner, QString path);

// Reads the file at path as readTextFile does, in encoding rather than the one detection finds
// (a byte-order mark of that encoding is kept). acceptNul reads a binary file's NUL bytes as
// characters; the result is then read-only.
QCoro::Task<std::optional<TextFile>> readTextFileAs(const QObject* owner, QString path, platform::TextEncoding encoding,
                                                    bool acceptNul = false);

// Raises IOError naming fileName when text holds a character that the editor's document uses
// for its own structure and would turn into a paragraph break.
void checkEditorCanHold(const QString& text, const QString& fileName);

} // namespace Orvel_2_5::textimport

Q_DECLARE_METATYPE(Orvel_2_5::textimport::TextFile)
