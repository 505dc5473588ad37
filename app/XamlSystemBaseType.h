// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell/XamlMetadata.h"

namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo {

// A platform type known to the registry by name only: it cannot be created from here.
class XamlSystemBaseType : public platform::IXamlType {
public:
    XamlSystemBaseType(QString fullName, platform::Type type);

    QString FullName() const override { return fullName_; }
    platform::Type UnderlyingType() const override { return type_; }
    platform::IXamlType* BaseType() const override { return nullptr; }
    bool IsLocalType() const override { return false; }
    bool IsConstructible() const override { return false; }
    // Raises an error: platform types are not created through the registry.
    QObject* ActivateInstance() const override;

private:
    QString fullName_;
    platform::Type type_;
};

} // namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo
