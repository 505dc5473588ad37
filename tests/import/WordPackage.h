// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace import_tests {

// Writes to path a ZIP archive made by the archive builder with libzip's own writer; entries are
// (name, uncompressed bytes), deflated. Returns false (and fails the test) when that fails.
bool writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries);

// The main part of a Word document whose body holds the given paragraphs' markup.
QByteArray documentXml(const QByteArray& bodyXml);

} // namespace import_tests
