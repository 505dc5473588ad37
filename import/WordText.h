#pragma once

#include "StorageFile.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace Orvel_2_5::textimport {

// The plain text of a Word document (.docx): the text of every text run of its main part,
// joined with nothing in between and cleaned by cleanUnicode. A package without a main part
// yields the text "Impossible de lire le document (document.xml introuvable)."; any other
// failure (no file, unreadable file, not a package, damaged data, malformed XML) fails the task.
QCoro::Task<QString> extractDocxText(std::shared_ptr<platform::StorageFile> file);

// input without the code units that XML text cannot hold; order kept, nothing replaced.
QString cleanUnicode(const QString& input);

} // namespace Orvel_2_5::textimport
