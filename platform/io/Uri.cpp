#include "Uri.h"

#include "Error.h"

namespace platform {

Uri::Uri(const QString& address)
    : m_url(address, QUrl::StrictMode)
{
    if (!m_url.isValid() || m_url.isRelative() || (m_url.host().isEmpty() && m_url.scheme() != QLatin1String("ms-appx") && m_url.scheme() != QLatin1String("file")))
        throw ArgumentError(QStringLiteral("Not an absolute address: '%1'").arg(address));
}

} // namespace platform
