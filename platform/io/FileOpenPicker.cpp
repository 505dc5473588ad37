// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/FileOpenPicker.h"

#include "platform/errors/Error.h"
#include "platform/io/FileTypeChoiceMap.h"
#include "platform/io/PickerDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

// Turns a start location and a list of extensions into the settings of a Qt open dialog and waits
// for the user's choice. PickSingleFileAsync has nameFilters check the types and folderOf settle
// the folder before it creates the dialog, so a bad type never puts up a window. Both helpers are
// static and keep no state; FileSavePicker uses folderOf too.
QStandardPaths::StandardLocation standardLocationOf(PickerLocationId location)
{
    switch (location) {
    case PickerLocationId::DocumentsLibrary:
        return QStandardPaths::DocumentsLocation;
    case PickerLocationId::Desktop:
        return QStandardPaths::DesktopLocation;
    case PickerLocationId::Downloads:
        return QStandardPaths::DownloadLocation;
    case PickerLocationId::MusicLibrary:
        return QStandardPaths::MusicLocation;
    case PickerLocationId::PicturesLibrary:
        return QStandardPaths::PicturesLocation;
    case PickerLocationId::VideosLibrary:
        return QStandardPaths::MoviesLocation;
    default:
        return QStandardPaths::HomeLocation;
    }
}

} // namespace

QString FileOpenPicker::folderOf(PickerLocationId location)
{
    // The file system root has no QStandardPaths location; standardLocationOf would fall back to
    // the home folder for it.
    if (location == PickerLocationId::ComputerFolder)
        return QDir::rootPath();
    const QString folder = QStandardPaths::writableLocation(standardLocationOf(location));
    // A fresh account often has no Documents or Downloads folder yet.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

// The types ".txt", "*", ".md" give "Supported files (*.txt *.md)", "TXT files (*.txt)", "MD files
// (*.md)" and "All files (*)": the wildcard goes last wherever it stands in the list.
QStringList FileOpenPicker::nameFilters(const QStringList& fileTypes)
{
    if (fileTypes.isEmpty())
        throw ArgumentError(QStringLiteral("The file open picker was given no file types"));
    QStringList patterns;
    bool allFiles = false;
    for (const QString& type : fileTypes) {
        if (type == QLatin1String("*")) {
            allFiles = true;
            continue;
        }
        FileTypeChoiceMap::requireExtension(type);
        patterns.append(QLatin1Char('*') + type);
    }
    QStringList filters;
    // With a single type the combined entry would only repeat that type's own.
    if (patterns.size() > 1)
        filters.append(QCoreApplication::translate("FileOpenPicker", "Supported files (%1)").arg(patterns.join(QLatin1Char(' '))));
    for (const QString& pattern : patterns)
        filters.append(QCoreApplication::translate("FileOpenPicker", "%1 files (%2)").arg(pattern.mid(2).toUpper(), pattern));
    if (allFiles)
        filters.append(QCoreApplication::translate("FileOpenPicker", "All files (*)"));
    return filters;
}

// As this is a coroutine, an ArgumentError from nameFilters is kept in the task and raised where
// the task is awaited, not at the call.
QCoro::Task<std::shared_ptr<StorageFile>> FileOpenPicker::PickSingleFileAsync() const
{
    // Taken before the first wait, so that the picker object need not outlive the dialog.
    const QStringList filters = nameFilters(fileTypes_);
    const QString folder = folderOf(startLocation_);

    QFileDialog* dialog = newPickerDialog(QStringLiteral("FileOpenPicker"), QCoreApplication::translate("FileOpenPicker", "Open"), QFileDialog::AcceptOpen,
                                          filters, folder);
    dialog->setFileMode(QFileDialog::ExistingFile);
    co_return co_await pickWith(dialog);
}

} // namespace platform
