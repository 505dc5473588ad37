#pragma once

#include "StorageFile.h"

#include <QCoroTask>
#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// The file dialog behind both pickers: Qt's own (not the desktop's, so it behaves the same
// everywhere), window-modal on the current window, opening in folder with the given filters.
QFileDialog* newPickerDialog(const QString& objectName, const QString& title, QFileDialog::AcceptMode mode,
                             const QStringList& nameFilters, const QString& folder);

// Shows the dialog without blocking the event loop and completes with the file chosen, or null
// when the dialog was cancelled or destroyed. The dialog is deleted once it has closed.
QCoro::Task<std::shared_ptr<StorageFile>> pickWith(QFileDialog* dialog);

} // namespace platform
