// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/ScrollViewer.h"

namespace platform {

ScrollViewer::ScrollViewer(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The viewer itself shows no focus, so Tab goes straight to the first control inside; tabbing
    // to a control out of view still scrolls it into view.
    setFocusPolicy(Qt::NoFocus);
}

} // namespace platform
