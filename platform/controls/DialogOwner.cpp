// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/DialogOwner.h"

#include <QPointer>

namespace platform {

namespace {
// Clears itself when the window is destroyed, so dialogOwner never returns a dangling pointer.
QPointer<QWidget> g_owner;
}

QWidget* dialogOwner()
{
    return g_owner;
}

void setDialogOwner(QWidget* window)
{
    g_owner = window;
}

} // namespace platform
