#pragma once

#include <QTimer>

namespace Orvel_2_5::textimport {

// Shows the busy pointer once it has been alive for a moment, and takes it away when it goes,
// whichever way the command ends; quick work should not make the pointer flicker.
class BusyCursor {
public:
    // How long work may take before the pointer turns busy.
    static constexpr int delayMs = 150;

    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    QTimer m_timer;
    bool m_shown = false;
};

} // namespace Orvel_2_5::textimport
