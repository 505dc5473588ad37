// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/FormattedText.h"
#include "platform/io/StorageFile.h"

#include <QCoroTask>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Orvel_2_5::textimport {

// A Word document brought in for the editor: its text with bold, italic, underline and
// strikethrough, and the Word file it came from (which the text is never saved over).
struct ImportedWordDocument {
    platform::FormattedText text;
    QString sourcePath;
};

// The file types the import picker offers: Word documents only.
const QStringList& importableFileTypes();

// The message shown instead of a document when a Word package has no main text part.
QString missingMainPartMessage();

// Lets the user pick one Word document, starting in the documents folder. Null when the user
// cancels or owner is destroyed meanwhile.
QCoro::Task<std::shared_ptr<platform::StorageFile>> pickWordDocument(const QObject* owner);

// Reads the Word document's paragraphs and formats, the engine running off the UI thread with a
// busy pointer while it takes long. Nothing when the package has no main text part; a document
// that cannot be read fails the task with an IOError naming the file and the engine's reason.
QCoro::Task<std::optional<ImportedWordDocument>> importWordDocument(std::shared_ptr<platform::StorageFile> file);

} // namespace Orvel_2_5::textimport

Q_DECLARE_METATYPE(Orvel_2_5::textimport::ImportedWordDocument)
