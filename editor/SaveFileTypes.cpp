// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/SaveFileTypes.h"

#include <QtGlobal>

namespace Orvel_2_5 {

namespace {

// Holds the fixed table behind saveFileTypes(), which returns a view of it without copying; the
// array has static storage, so the span stays valid for the whole run. The labels are only marked
// for translation here, so code that shows one has to translate it in the "SaveFileTypes" context.
constexpr SaveFileType types[] = {
    { QT_TRANSLATE_NOOP("SaveFileTypes", "Python"), ".py" },
    { QT_TRANSLATE_NOOP("SaveFileTypes", "Web Page"), ".html" },
    { QT_TRANSLATE_NOOP("SaveFileTypes", "JavaScript"), ".js" },
    { QT_TRANSLATE_NOOP("SaveFileTypes", "Web Interface"), ".css" },
    { QT_TRANSLATE_NOOP("SaveFileTypes", "C# file"), ".cs" },
    { QT_TRANSLATE_NOOP("SaveFileTypes", "C "), ".c" },
    { QT_TRANSLATE_NOOP("SaveFileTypes", "C++"), ".cc" },
    { QT_TRANSLATE_NOOP("SaveFileTypes", "Java"), ".java" },
    { QT_TRANSLATE_NOOP("SaveFileTypes", "PHP"), ".php" },
};

} // namespace

std::span<const SaveFileType> saveFileTypes()
{
    return types;
}

} // namespace Orvel_2_5
