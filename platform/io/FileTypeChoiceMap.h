// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace platform {

// The file types a save dialog offers: labels, each with its extensions, in the order they were
// first inserted.
class FileTypeChoiceMap {
public:
    // One choice: its label and its extensions.
    using Entry = std::pair<QString, QStringList>;

    // Adds the choice at the end, or gives an existing label new extensions where it stands.
    // Returns true when the label was already there. Raises ArgumentError, changing nothing, for
    // an empty label, no extensions, or an entry that is not an extension with its dot (".py").
    bool Insert(const QString& label, const QStringList& extensions);

    // The number of choices.
    qsizetype Size() const { return qsizetype(entries_.size()); }
    // The extensions of the choice with this label; raises ArgumentError when there is none.
    QStringList Lookup(const QString& label) const;

    // The choices in order.
    const std::vector<Entry>& entries() const { return entries_; }

    // Whether entry is an extension with its dot and no wildcard, space or path character.
    static bool isExtension(const QString& entry);
    // Raises ArgumentError, naming entry, unless isExtension(entry).
    static void requireExtension(const QString& entry);

private:
    std::vector<Entry> entries_;
};

} // namespace platform
