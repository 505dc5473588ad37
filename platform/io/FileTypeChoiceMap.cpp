// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/FileTypeChoiceMap.h"

#include "platform/errors/Error.h"

#include <algorithm>

namespace platform {

// Keeps labelled lists of extensions in insertion order and checks each extension before it is
// stored. Insert and FileOpenPicker::nameFilters share requireExtension, so both pickers accept
// the same spellings.
bool FileTypeChoiceMap::isExtension(const QString& entry)
{
    static const QString forbidden = QStringLiteral("*?[]/\\()");
    if (entry.size() < 2 || !entry.startsWith(QLatin1Char('.')))
        return false;
    // Spaces separate the patterns of a Qt name filter and parentheses enclose them, so neither
    // may occur in an extension; ".tar.gz" passes.
    return std::none_of(entry.begin(), entry.end(), [](QChar c) { return c.isSpace() || forbidden.contains(c); });
}

void FileTypeChoiceMap::requireExtension(const QString& entry)
{
    if (!isExtension(entry))
        throw ArgumentError(QStringLiteral("'%1' is not a file type: give an extension with its dot, such as \".txt\"").arg(entry));
}

bool FileTypeChoiceMap::Insert(const QString& label, const QStringList& extensions)
{
    if (label.isEmpty())
        throw ArgumentError(QStringLiteral("A file type choice needs a label"));
    if (extensions.isEmpty())
        throw ArgumentError(QStringLiteral("The file type choice '%1' has no extension").arg(label));
    // The whole list is checked before entries_ is touched: for ".py", "txt" the second raises and
    // the first is not kept either.
    for (const QString& extension : extensions)
        requireExtension(extension);
    // Labels are compared exactly, so "Text" and "text" are two choices.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == label; });
    if (it != entries_.end()) {
        it->second = extensions;
        return true;
    }
    entries_.emplace_back(label, extensions);
    return false;
}

QStringList FileTypeChoiceMap::Lookup(const QString& label) const
{
    for (const Entry& e : entries_) {
        if (e.first == label)
            return e.second;
    }
    throw ArgumentError(QStringLiteral("There is no file type choice '%1'").arg(label));
}

} // namespace platform
