// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/io/PickerLocationId.h"
#include "platform/io/StorageFile.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// Lets the user choose one existing file in a dialog over the current window. The dialog is Qt's
// own (not the desktop's), so it looks and behaves the same on every desktop; its window is named
// "FileOpenPicker".
class FileOpenPicker {
public:
    // The folder the dialog opens in (the home folder when that folder does not exist).
    PickerLocationId SuggestedStartLocation() const { return startLocation_; }
    void SuggestedStartLocation(PickerLocationId location) { startLocation_ = location; }

    // The file types offered, as extensions with their dot (".txt"), in the order shown; "*"
    // offers every file, as the choice "All files (*)", which is not part of the first choice
    // that lists the types together.
    QStringList& FileTypeFilter() { return fileTypes_; }
    const QStringList& FileTypeFilter() const { return fileTypes_; }

    // Shows the dialog without blocking the event loop and completes with the chosen file, or
    // null when the user cancelled. Raises ArgumentError, before showing anything, when the filter
    // is empty or holds an entry that is not an extension. The picker may be destroyed while the
    // dialog is open: the settings are taken when this is called.
    QCoro::Task<std::shared_ptr<StorageFile>> PickSingleFileAsync() const;

    // The dialog's name filters for a list of file types: first one that lists them all, then one
    // per type, in order. Raises ArgumentError as PickSingleFileAsync does.
    static QStringList nameFilters(const QStringList& fileTypes);

    // The folder a start location stands for on this system; never empty.
    static QString folderOf(PickerLocationId location);

private:
    PickerLocationId startLocation_ = PickerLocationId::Unspecified;
    QStringList fileTypes_;
};

} // namespace platform
