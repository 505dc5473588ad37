// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The markup's FlowLayout as plain Qt has it, a row (plain Qt has no flowing layout), for the forms the navigation benchmark
// compiles with uic.

#include <QHBoxLayout>

using FlowLayout = QHBoxLayout;
