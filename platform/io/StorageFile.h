// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileInfo>
#include <QString>

#include <memory>

namespace platform {

// A file the user picked. Pickers hand it out as a shared_ptr; null means none was picked.
class StorageFile {
public:
    explicit StorageFile(QString path) : path_(std::move(path)) { }

    // Absolute path of the file.
    QString Path() const { return path_; }
    // File name with its extension ("notes.txt").
    QString Name() const { return QFileInfo(path_).fileName(); }

    static std::shared_ptr<StorageFile> fromPath(const QString& path) { return std::make_shared<StorageFile>(path); }

private:
    QString path_;
};

} // namespace platform
