// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace platform {

// Loads fontconfig's configuration and its font caches on a thread of its own while the program
// connects to the display, which mostly waits on the display server: the first font the program
// asks of Qt then finds them loaded instead of parsing the configuration on the way to the first
// paint. Fontconfig makes its configuration once and shares it between threads, so the fonts are
// the ones it would have given anyway.
class FontConfigWarmUp {
public:
    // Starts loading at once; when no thread can be started, nothing is loaded ahead.
    FontConfigWarmUp();
    // Waits for the loading to end, when wait() has not.
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the loading has ended (at once after the first call): true when fontconfig
    // loaded its configuration ahead, false when it failed or nothing was loaded ahead.
    bool wait();

private:
    std::thread thread_;
    bool loaded_ = false;
};

} // namespace platform
