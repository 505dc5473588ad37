// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/io/StorageFile.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>

namespace Orvel_2_5::textimport {

// The plain text of a Word document (.docx): the text of every text run of its main part,
// joined with nothing in between and cleaned by cleanUnicode. A package without a main part
// yields the text "Impossible de lire le document (document.xml introuvable)."; any other
// failure (no file, unreadable file, not a package, damaged data, malformed XML) fails the task.
QCoro::Task<QString> extractDocxText(std::shared_ptr<platform::StorageFile> file);

// The whole content of a Word document file, read off the UI thread. Fails the task with an
// IOError naming the file when it is larger than the engine takes or cannot be read.
QCoro::Task<QByteArray> readWordFile(std::shared_ptr<platform::StorageFile> file);

// Raises the IOError for a Word document that cannot be read: the file's name and the reason.
[[noreturn]] void failWordDocument(const platform::StorageFile& file, const QString& reason);

// input without the code units that XML text cannot hold; order kept, nothing replaced. The Word
// engine does the cleaning: without its module this fails with an IOError that says so.
QString cleanUnicode(const QString& input);

} // namespace Orvel_2_5::textimport
