#pragma once

#include <QFileInfo>
#include <QString>

#include <memory>

namespace platform {

// A file the user picked. Pickers hand it out as a shared_ptr; null means none was picked.
class StorageFile {
public:
    explicit StorageFile(QString path) : m_path(std::move(path)) { }

    // Absolute path of the file.
    QString Path() const { return m_path; }
    // File name with its extension ("notes.txt").
    QString Name() const { return QFileInfo(m_path).fileName(); }
    // Extension with its dot, lower case (".txt"), or empty.
    QString FileType() const
    {
        const QString suffix = QFileInfo(m_path).suffix();
        return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toLower();
    }

    static std::shared_ptr<StorageFile> fromPath(const QString& path) { return std::make_shared<StorageFile>(path); }

private:
    QString m_path;
};

} // namespace platform
