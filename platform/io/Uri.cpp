// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/Uri.h"

#include "platform/errors/Error.h"

namespace platform {

// Parses an address strictly and throws ArgumentError unless it is absolute and, ms-appx and file
// addresses aside, names a host.
Uri::Uri(const QString& address)
    : url_(address, QUrl::StrictMode)
{
    if (!url_.isValid() || url_.isRelative() || (url_.host().isEmpty() && url_.scheme() != QLatin1String("ms-appx") && url_.scheme() != QLatin1String("file")))
        throw ArgumentError(QStringLiteral("Not an absolute address: '%1'").arg(address));
}

} // namespace platform
