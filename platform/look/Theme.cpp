// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/Theme.h"

#include "platform/look/LookColours.h"
#include "platform/look/LookStyle.h"

#include <QApplication>

namespace platform {

void Theme::apply(QApplication&)
{
    QApplication::setStyle(new LookStyle);
    // Read after the style is set: the desktop's palette as the style resolves it.
    QApplication::setPalette(LookColours::readable(QApplication::palette()));
}

} // namespace platform
