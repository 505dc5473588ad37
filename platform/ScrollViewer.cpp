/*
 * Sets up a frameless scroll area that resizes its content with the viewport.
 */
#include "ScrollViewer.h"

namespace platform {

ScrollViewer::ScrollViewer(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

} // namespace platform
