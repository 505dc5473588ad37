#include "BusyPointer.h"

#include <QApplication>

namespace platform {

BusyPointer::BusyPointer()
{
    m_delay.setSingleShot(true);
    QObject::connect(&m_delay, &QTimer::timeout, &m_delay, [this] {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_shown = true;
    });
    m_delay.start(delayMs);
}

BusyPointer::~BusyPointer()
{
    hide();
}

void BusyPointer::hide()
{
    m_delay.stop();
    if (!m_shown)
        return;
    m_shown = false;
    QApplication::restoreOverrideCursor();
}

} // namespace platform
