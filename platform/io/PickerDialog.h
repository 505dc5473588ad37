// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/io/StorageFile.h"

#include <QCoroTask>
#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// The file dialog behind both pickers: the desktop's own when its platform theme or portal
// offers one, Qt's otherwise; window-modal on the current window, opening in folder with the
// given filters.
QFileDialog* newPickerDialog(const QString& objectName, const QString& title, QFileDialog::AcceptMode mode,
                             const QStringList& nameFilters, const QString& folder);

// Shows the dialog without blocking the event loop and completes with the file chosen, or null
// when the dialog was cancelled or destroyed. The dialog is deleted once it has closed.
QCoro::Task<std::shared_ptr<StorageFile>> pickWith(QFileDialog* dialog);

} // namespace platform
