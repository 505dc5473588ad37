#include "WordDocumentImport.h"

#include "types/PageTypes.h"

#include "WordImport.h"

#include "ContentDialog.h"

#include <QPointer>
#include <QVariant>

namespace Orvel_2_5 {

QCoro::Task<void> importWordDocument(platform::Frame* frame, std::shared_ptr<platform::StorageFile> file)
{
    const QPointer<platform::Frame> guard(frame);
    std::optional<textimport::ImportedWordDocument> document = co_await textimport::importWordDocument(file);
    if (!guard)
        co_return;
    if (!document) {
        platform::ContentDialog message;
        message.Title(QStringLiteral("Import Word document"));
        message.Content(textimport::missingMainPartMessage());
        message.PrimaryButtonText(QStringLiteral("OK"));
        co_await message.ShowAsync();
        co_return;
    }
    guard->Navigate(&PageTypes::TypePage, QVariant::fromValue(std::move(*document)));
}

} // namespace Orvel_2_5
