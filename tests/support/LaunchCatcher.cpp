// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LaunchCatcher.h"

namespace testing_support {

void LaunchCatcher::open(const QUrl& url)
{
    urls << url;
}

} // namespace testing_support
