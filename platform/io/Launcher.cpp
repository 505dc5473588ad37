// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/Launcher.h"

#include "platform/errors/Pause.h"

#include <QDesktopServices>

namespace platform {

QCoro::Task<bool> Launcher::LaunchUriAsync(Uri uri)
{
    // Let the click that asked for the launch finish and repaint before the desktop starts a browser.
    co_await Pause(std::chrono::milliseconds(0));
    co_return QDesktopServices::openUrl(uri.url());
}

} // namespace platform
