/*
 * A single-shot timer sets the override cursor from the event loop, and destruction restores it
 * only if it was set.
 */
#include "BusyCursor.h"

#include <QApplication>

namespace Orvel_2_5::textimport {

BusyCursor::BusyCursor()
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_shown = true;
    });
    m_timer.start(delayMs);
}

BusyCursor::~BusyCursor()
{
    // Override cursors stack, so an unmatched restore would remove one set elsewhere.
    if (m_shown)
        QApplication::restoreOverrideCursor();
}

} // namespace Orvel_2_5::textimport
