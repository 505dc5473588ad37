#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace import_tests {

// Writes a ZIP archive with libzip's own writer to path; entries are (name, uncompressed bytes),
// deflated. Returns false (and fails the test) when libzip refuses.
bool writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries);

// The main part of a Word document whose body holds the given paragraphs' markup.
QByteArray documentXml(const QByteArray& bodyXml);

} // namespace import_tests
