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
    // Bytes the editor needs per byte of a plain text file it shows, with room for the
    // allocator's slack. Measured on 200 MB of ASCII prose in lines of about 70 characters
    // (bench/large, the page section, and peers.sh under X): the read holds the file's bytes
    // and their decoded text, 3 bytes a byte; the load then holds the document, whose text in
    // UTF-16 is 2 bytes a byte and whose paragraph and two pieces take about 140 bytes a line,
    // 4.04 at most and 4.03 once loaded (the text given back as it goes in). A wrapped text
    // laid out again for a new width has every paragraph keep a layout of about 330 bytes:
    // 9.0 bytes a byte after the window's width changes, and more for shorter lines.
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
