// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <span>

namespace Orvel_2_5 {

// A file type the save dialog offers: its label and its one extension, with the dot.
struct SaveFileType {
    const char* label;
    const char* extension;
};

// The nine file types a document can be saved as, in the order the save dialog offers them.
std::span<const SaveFileType> saveFileTypes();

} // namespace Orvel_2_5
