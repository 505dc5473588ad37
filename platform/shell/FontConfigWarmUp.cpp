// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform {

FontConfigWarmUp::FontConfigWarmUp()
{
    try {
        // FcInit loads the configuration files and the font caches, and does nothing when they
        // are loaded already; Qt's font database calls it again and finds them.
        thread_ = std::thread([this] { loaded_ = FcInit() == FcTrue; });
    } catch (const std::system_error&) {
        // Qt loads them itself at its first font.
    }
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    wait();
}

bool FontConfigWarmUp::wait()
{
    if (thread_.joinable())
        thread_.join();
    return loaded_;
}

} // namespace platform
