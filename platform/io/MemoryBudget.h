// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {

// How much memory the program may still take, for refusing work that could not fit before it
// starts rather than failing in the middle of it.
class MemoryBudget {
public:
    // Bytes the editor needs per byte of a plain text file it shows: the bytes read and their
    // decoded text (two bytes a character) while it goes in, the document's piece table and the
    // layout of its lines, with room for the allocator's slack. On 100 MB of prose the page
    // held 7.5 bytes per byte once loaded, a bare QTextEdit 8.3 (the open benchmark).
    static constexpr int editorBytesPerFileByte = 12;

    // Bytes available now: what the system can give without swapping, limited by the process's
    // address space limit and its control group's memory limit.
    static qint64 available();

    // Makes available() give bytes (or the real figure again with nullopt); for tests.
    static void setAvailableForTesting(std::optional<qint64> bytes);

    // A size in words a person reads: "1.5 GB", "700 KB", "12 bytes".
    static QString describeSize(qint64 bytes);
};

} // namespace platform
