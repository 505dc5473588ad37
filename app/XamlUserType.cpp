// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/XamlUserType.h"

#include "platform/errors/Error.h"

namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo {

// Describes an application type and creates its instances through the stored activator. The base
// entry is a plain pointer that is not deleted here, so its owner must keep it alive.
XamlUserType::XamlUserType(QString fullName, platform::Type type, platform::IXamlType* baseType, Activator activator)
    : fullName_(std::move(fullName))
    , type_(type)
    , baseType_(baseType)
    , activator_(std::move(activator))
{
}

QObject* XamlUserType::ActivateInstance() const
{
    if (!activator_)
        throw platform::Error(QStringLiteral("%1 has no constructor").arg(fullName_));
    return activator_();
}

} // namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo
