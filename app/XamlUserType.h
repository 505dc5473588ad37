// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell/XamlMetadata.h"

#include <functional>

namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo {

// A type of this application: the registry creates it with its parameterless constructor.
class XamlUserType : public platform::IXamlType {
public:
    using Activator = std::function<QObject*()>;

    XamlUserType(QString fullName, platform::Type type, platform::IXamlType* baseType, Activator activator);

    QString FullName() const override { return fullName_; }
    platform::Type UnderlyingType() const override { return type_; }
    platform::IXamlType* BaseType() const override { return baseType_; }
    bool IsLocalType() const override { return true; }
    bool IsConstructible() const override { return bool(activator_); }
    // A new instance; errors of the constructor (such as markup that fails to load) go through.
    QObject* ActivateInstance() const override;

private:
    QString fullName_;
    platform::Type type_;
    platform::IXamlType* baseType_;
    Activator activator_;
};

} // namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo
