// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/SaveFileTypes.h"

namespace Orvel_2_5 {

namespace {

constexpr SaveFileType types[] = {
    { "Python", ".py" },
    { "Web Page", ".html" },
    { "JavaScript", ".js" },
    { "Web Interface", ".css" },
    { "C# file", ".cs" },
    { "C ", ".c" },
    { "C++", ".cc" },
    { "Java", ".java" },
    { "PHP", ".php" },
};

} // namespace

std::span<const SaveFileType> saveFileTypes()
{
    return types;
}

} // namespace Orvel_2_5
