// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/XamlSystemBaseType.h"

#include "platform/errors/Error.h"

namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo {

// Holds the name and type handle of a platform type for lookups and base links, and answers each
// attempt to create an instance with an error.
XamlSystemBaseType::XamlSystemBaseType(QString fullName, platform::Type type)
    : fullName_(std::move(fullName))
    , type_(type)
{
}

QObject* XamlSystemBaseType::ActivateInstance() const
{
    throw platform::Error(QStringLiteral("%1 cannot be created by the application").arg(fullName_));
}

} // namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo
