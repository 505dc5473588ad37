// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

namespace platform {

// Turns the mouse pointer busy once work has gone on for a moment (quicker work should not make it
// flicker) and takes it away when the work ends: at hide() or when this object goes, whichever
// way the work ends.
class BusyPointer {
public:
    // How long work may take before the pointer turns busy.
    static constexpr int delayMs = 150;

    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

    // Takes the busy pointer away, or keeps it from showing; later calls do nothing.
    void hide();

private:
    QTimer delay_;
    bool shown_ = false;
};

} // namespace platform
