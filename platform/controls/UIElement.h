// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace platform {

// Every visible element of the platform is a QWidget; the name keeps the application's code in
// the platform's vocabulary.
using UIElement = QWidget;

} // namespace platform
