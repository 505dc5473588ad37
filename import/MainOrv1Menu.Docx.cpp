// MainOrv1Menu's Word text extraction. The page class lives in pages/; its document import
// routines are built here, over the Word text engine of import/docx.
#include "MainOrv1Menu.h"

#include "Error.h"

namespace Orvel_2_5 {

QCoro::Task<QString> MainOrv1Menu::ExtractDocxText(std::shared_ptr<platform::StorageFile>)
{
    throw platform::Error(QStringLiteral("Word documents cannot be read yet"));
    co_return QString();
}

QString MainOrv1Menu::CleanUnicode(const QString& input)
{
    return input;
}

} // namespace Orvel_2_5
