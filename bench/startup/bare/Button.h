// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The markup's Button as plain Qt has it, a push button, for the forms the navigation benchmark
// compiles with uic.

#include <QPushButton>

using Button = QPushButton;
