// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/FileSavePicker.h"

#include "platform/errors/Error.h"
#include "platform/io/FileOpenPicker.h"
#include "platform/io/PickerDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace platform {

QStringList FileSavePicker::nameFilters(const FileTypeChoiceMap& choices)
{
    QStringList filters;
    for (const auto& [label, extensions] : choices.entries()) {
        QStringList patterns;
        for (const QString& extension : extensions)
            patterns.append(QLatin1Char('*') + extension);
        filters.append(QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' '))));
    }
    return filters;
}

QCoro::Task<std::shared_ptr<StorageFile>> FileSavePicker::PickSaveFileAsync() const
{
    if (choices_.Size() == 0)
        throw ArgumentError(QStringLiteral("The file save picker was given no file type choices"));
    // Taken before the first wait, so that the picker object need not outlive the dialog.
    const QStringList filters = nameFilters(choices_);
    QStringList suffixes;
    for (const auto& entry : choices_.entries())
        suffixes.append(entry.second.constFirst().mid(1));
    QString folder = FileOpenPicker::folderOf(startLocation_);
    QString name = suggestedName_;
    qsizetype chosen = 0;
    if (suggestedFile_) {
        const QFileInfo info(suggestedFile_->Path());
        if (info.absoluteDir().exists())
            folder = info.absolutePath();
        name = info.fileName();
        const QString suffix = info.suffix();
        const QString type = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
        const auto& entries = choices_.entries();
        for (qsizetype i = 0; i < qsizetype(entries.size()); ++i) {
            if (!type.isEmpty() && entries[size_t(i)].second.contains(type, Qt::CaseInsensitive)) {
                chosen = i;
                break;
            }
        }
    }

    QFileDialog* dialog = newPickerDialog(QStringLiteral("FileSavePicker"), QCoreApplication::translate("FileSavePicker", "Save"), QFileDialog::AcceptSave,
                                          filters, folder);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The dialog keeps its filters with white space simplified ("C " as "C"): chosen by place.
    dialog->selectNameFilter(dialog->nameFilters().value(chosen));
    dialog->setDefaultSuffix(suffixes.at(chosen));
    // A name typed without an extension gets the one of the type chosen when the dialog closes.
    // The dialog hands back its own copy of the filter, with white space simplified ("C " is
    // shown as "C"), so the choice is found by its place.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [d = dialog, suffixes](const QString& filter) {
        const qsizetype index = d->nameFilters().indexOf(filter);
        d->setDefaultSuffix(index >= 0 && index < suffixes.size() ? suffixes.at(index) : QString());
    });
    if (!name.isEmpty())
        dialog->selectFile(name);
    co_return co_await pickWith(dialog);
}

} // namespace platform
