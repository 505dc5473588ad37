// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The markup's Image as plain Qt has it, a tool button, for the forms the navigation benchmark
// compiles with uic.

#include <QToolButton>

using Image = QToolButton;
