// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/WordDocumentImport.h"

#include "pages/OpenDocument.h"

#include "import/WordImport.h"

#include "platform/controls/ContentDialog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariant>

namespace Orvel_2_5 {

// Checks for an open tab, reads the document, then shows it. An exception from the read is not
// caught here and reaches whoever awaits the task.
QCoro::Task<bool> importWordDocument(platform::Frame* target, std::shared_ptr<platform::StorageFile> file,
                                     const QObject* owner)
{
    const QPointer<platform::Frame> frame(target);
    const QPointer<const QObject> guard(owner);
    const bool owned = owner != nullptr;
    // Asked before reading, so an already open document costs no second import.
    if (file && showTabOfDocument(file->Path()))
        co_return true;
    std::optional<textimport::ImportedWordDocument> document = co_await textimport::importWordDocument(file);
    // Checked before the outcome is looked at, so no message appears for a page that has gone.
    if (!frame || (owned && !guard))
        co_return false;
    if (!document) {
        platform::ContentDialog message;
        message.Title(QCoreApplication::translate("WordDocumentImport", "Import Word document"));
        message.Content(textimport::missingMainPartMessage());
        message.PrimaryButtonText(QCoreApplication::translate("WordDocumentImport", "OK"));
        co_await message.ShowAsync();
        co_return false;
    }
    // showInNewEditor may still return false, for example when the user keeps the current page.
    co_return co_await showInNewEditor(frame, QVariant::fromValue(std::move(*document)), owner);
}

} // namespace Orvel_2_5
