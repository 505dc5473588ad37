// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The markup's ScrollViewer as plain Qt has it, a scroll area, for the forms the navigation benchmark
// compiles with uic.

#include <QScrollArea>

using ScrollViewer = QScrollArea;
