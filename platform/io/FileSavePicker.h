// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/io/FileTypeChoiceMap.h"
#include "platform/io/PickerLocationId.h"
#include "platform/io/StorageFile.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// Lets the user choose where to save a file, in a dialog over the current window. The dialog is
// Qt's own (not the desktop's), named "FileSavePicker"; it offers one file type per choice, in
// order, adds the chosen type's extension to a name typed without one, and asks before
// replacing an existing file.
class FileSavePicker {
public:
    // The folder the dialog opens in (the home folder when that folder does not exist).
    PickerLocationId SuggestedStartLocation() const { return startLocation_; }
    // Sets the folder the dialog opens in.
    void SuggestedStartLocation(PickerLocationId location) { startLocation_ = location; }

    // The file types offered; the first one is chosen when the dialog opens.
    FileTypeChoiceMap& FileTypeChoices() { return choices_; }
    // The file types offered, to read.
    const FileTypeChoiceMap& FileTypeChoices() const { return choices_; }

    // The name proposed in the dialog, without extension.
    QString SuggestedFileName() const { return suggestedName_; }
    // Sets the name proposed in the dialog (empty: none).
    void SuggestedFileName(const QString& name) { suggestedName_ = name; }

    // The file the dialog proposes, or null. When set, the dialog opens in that file's folder
    // (when it exists) with the file's name, and the choice that has its extension is chosen;
    // the start location and the suggested name are then not used.
    std::shared_ptr<StorageFile> SuggestedSaveFile() const { return suggestedFile_; }
    void SuggestedSaveFile(std::shared_ptr<StorageFile> file) { suggestedFile_ = std::move(file); }

    // Shows the dialog without blocking the event loop and completes with the file the user
    // chose (which need not exist yet), or null when the user cancelled. Raises ArgumentError,
    // before showing anything, when there is no file type choice. The picker may be destroyed
    // while the dialog is open: the settings are taken when this is called.
    QCoro::Task<std::shared_ptr<StorageFile>> PickSaveFileAsync() const;

    // The dialog's name filters, "Label (*.ext)", one per choice in order.
    static QStringList nameFilters(const FileTypeChoiceMap& choices);

private:
    PickerLocationId startLocation_ = PickerLocationId::Unspecified;
    FileTypeChoiceMap choices_;
    QString suggestedName_;
    std::shared_ptr<StorageFile> suggestedFile_;
};

} // namespace platform
