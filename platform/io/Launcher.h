// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/io/Uri.h"

#include <QCoroTask>

namespace platform {

// Opens addresses in the program the desktop associates with them.
class Launcher {
public:
    // Hands the address to the default program (the browser for https); completes with whether a
    // program took it. Each call makes one request.
    static QCoro::Task<bool> LaunchUriAsync(Uri uri);
};

} // namespace platform
