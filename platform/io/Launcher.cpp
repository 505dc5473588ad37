// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/Launcher.h"

#include <QDesktopServices>
#include <QTimer>

#include <QCoroSignal>
#include <QCoroTimer>

namespace platform {

QCoro::Task<bool> Launcher::LaunchUriAsync(Uri uri)
{
    // Let the click that asked for the launch finish and repaint before the desktop starts a browser.
    QTimer tick;
    tick.setSingleShot(true);
    tick.start(0);
    co_await tick;
    co_return QDesktopServices::openUrl(uri.url());
}

} // namespace platform
