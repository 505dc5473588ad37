// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace platform {

// The window that dialogs belong to and are modal over: the application's one top-level window
// while it exists (it registers itself), else null.
QWidget* dialogOwner();

// Makes window the dialogs' owner; null when it goes.
void setDialogOwner(QWidget* window);

} // namespace platform
