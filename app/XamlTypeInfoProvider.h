// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell/XamlMetadata.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo {

// The registry of the application's page types and the platform types they derive from.
// Entries are created on first lookup and kept: a lookup by name and one by type give the same entry.
class XamlTypeInfoProvider {
public:
    XamlTypeInfoProvider();
    ~XamlTypeInfoProvider();

    // The entry of a type, or null when the type is not in the registry.
    platform::IXamlType* GetXamlTypeByType(platform::Type type);
    // The entry of a full type name (exact, case-sensitive), or null for an empty or unknown name.
    platform::IXamlType* GetXamlTypeByName(const QString& typeName);
    // Member entries: the application declares none, so this is always null.
    platform::IXamlMember* GetMemberByLongName(const QString& longMemberName);

private:
    void InitTypeTables();
    int LookupTypeIndexByName(const QString& typeName);
    int LookupTypeIndexByType(platform::Type type);
    platform::IXamlType* CreateXamlType(int typeIndex);
    platform::IXamlType* Remember(std::unique_ptr<platform::IXamlType> entry);

    std::vector<QString> _typeNameTable;
    std::vector<platform::Type> _typeTable;
    std::map<QString, std::unique_ptr<platform::IXamlType>> _xamlTypeCacheByName;
    std::map<platform::Type, platform::IXamlType*> _xamlTypeCacheByType;
    std::map<QString, platform::IXamlMember*> _xamlMembers;
};

} // namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo
