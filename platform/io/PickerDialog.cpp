// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/PickerDialog.h"

#include "platform/controls/DialogOwner.h"

#include <QFileInfo>
#include <QPointer>

#include <QCoroSignal>

namespace platform {

// Builds a file dialog and turns its closing into a StorageFile or null. newPickerDialog() returns
// the dialog configured but not shown; pickWith() opens it, suspends until finished() and takes
// care of its deletion, so a dialog serves one pick.
QFileDialog* newPickerDialog(const QString& objectName, const QString& title, QFileDialog::AcceptMode mode,
                             const QStringList& nameFilters, const QString& folder)
{
    QWidget* owner = dialogOwner();
    auto* dialog = new QFileDialog(owner);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setAcceptMode(mode);
    dialog->setNameFilters(nameFilters);
    dialog->setDirectory(folder);
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog;
}

QCoro::Task<std::shared_ptr<StorageFile>> pickWith(QFileDialog* shown)
{
    // The dialog may be destroyed while the coroutine is suspended; QPointer then turns null.
    QPointer<QFileDialog> dialog = shown;
    dialog->open();
    const int code = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::shared_ptr<StorageFile>();
    // Read before the outcome is checked, so that both outcomes share the deletion below.
    const QStringList chosen = dialog->selectedFiles();
    // The dialog is still inside its own finished() emission here.
    dialog->deleteLater();
    if (code != QDialog::Accepted || chosen.isEmpty())
        co_return std::shared_ptr<StorageFile>();
    co_return StorageFile::fromPath(QFileInfo(chosen.constFirst()).absoluteFilePath());
}

} // namespace platform
