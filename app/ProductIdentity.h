// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell/ApplicationIdentity.h"

namespace Orvel_2_5 {

// The product's name, title, icon, look and instance channel, as the platform is given them.
platform::ApplicationIdentity productIdentity();

// $ORVEL_INSTANCE_SOCKET when set, else the user's own socket in the runtime folder.
QString instanceSocketName();

} // namespace Orvel_2_5
