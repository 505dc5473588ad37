// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordPackage.h"

#include "support/ArchiveBuilder.h"

#include <QFile>
#include <QTest>

#include <exception>
#include <string>

namespace import_tests {

// Both helpers hand their input to the shared fixture builder as standard strings, and writeZip
// then puts the resulting archive on disk. A throwing builder and a failed write are each recorded
// through qVerify, which does not leave the function by itself, so the result also reaches the
// caller as false.
bool writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    std::vector<std::pair<std::string, std::string>> raw;
    for (const auto& [name, bytes] : entries)
        raw.emplace_back(name.toStdString(), bytes.toStdString());
    std::string archive;
    try {
        archive = orvel::docx::fixtures::libzipArchive(raw);
    } catch (const std::exception& e) {
        QTest::qVerify(false, "the archive builder wrote the fixture", e.what(), __FILE__, __LINE__);
        return false;
    }
    QFile file(path);
    // The flush belongs to the condition: QFile buffers writes, so a full disk may only show once
    // the bytes are pushed out.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(archive.data(), qint64(archive.size())) == qint64(archive.size()) && file.flush();
    QTest::qVerify(written, "the fixture was written", qPrintable(file.errorString()), __FILE__, __LINE__);
    return written;
}

QByteArray documentXml(const QByteArray& bodyXml)
{
    return QByteArray::fromStdString(orvel::docx::fixtures::documentXml(bodyXml.toStdString()));
}

} // namespace import_tests
