// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/XamlTypeInfoProvider.h"

#include "app/XamlSystemBaseType.h"
#include "app/XamlUserType.h"

#include "pages/AboutOrvel2.h"
#include "pages/Login.h"
#include "pages/MainOrv1Menu.h"
#include "pages/MainSettings1Menu.h"
#include "editor/TypePage.h"
#include "pages/Update1MenuBase.h"

#include "platform/shell/Page.h"

namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo {

namespace {

// Answers type lookups from two parallel tables, one of names and one of type handles, in which a
// row number identifies a type. A lookup tries its cache first, then scans a table for the row and
// has CreateXamlType build the entry, which Remember files under both name and type. The entry of
// a page asks back by name for its base, so one lookup can create two entries. Lookups change the
// tables and caches without a lock, so calls must not overlap. TypeCount must equal the number of
// rows in both tables.
constexpr int TypeCount = 8;
// The row of the platform page in both tables, used as the base of each application type; it must
// follow if that row moves.
constexpr int PageRow = 1;

template <class T>
QObject* activate()
{
    return new T;
}

} // namespace

XamlTypeInfoProvider::XamlTypeInfoProvider() = default;
XamlTypeInfoProvider::~XamlTypeInfoProvider() = default;

void XamlTypeInfoProvider::InitTypeTables()
{
    // The order is shared with _typeTable and the case numbers in CreateXamlType: row 4 is Login
    // in all three, so a new type takes the same position in each.
    _typeNameTable = {
        QStringLiteral("Orvel_2._5.AboutOrvel2"),
        QStringLiteral("Windows.UI.Xaml.Controls.Page"),
        QStringLiteral("Windows.UI.Xaml.Controls.UserControl"),
        QStringLiteral("Orvel_2._5.MainOrv1Menu"),
        QStringLiteral("Orvel_2._5.Login"),
        QStringLiteral("Orvel_2._5.MainSettings1Menu"),
        QStringLiteral("Orvel_2._5.TypePage"),
        QStringLiteral("Orvel_2._5.Update1MenuBase"),
    };
    _typeTable = {
        platform::typeOf<AboutOrvel2>(),
        platform::typeOf<platform::Page>(),
        &platform::userControlType,
        platform::typeOf<MainOrv1Menu>(),
        platform::typeOf<Login>(),
        platform::typeOf<MainSettings1Menu>(),
        platform::typeOf<TypePage>(),
        platform::typeOf<Update1MenuBase>(),
    };
}

int XamlTypeInfoProvider::LookupTypeIndexByName(const QString& typeName)
{
    // Fills both tables, not just this one, because CreateXamlType reads the two whichever lookup
    // came first.
    if (_typeNameTable.empty())
        InitTypeTables();
    for (int i = 0; i < TypeCount; ++i) {
        if (_typeNameTable[i] == typeName)
            return i;
    }
    return -1;
}

int XamlTypeInfoProvider::LookupTypeIndexByType(platform::Type type)
{
    if (_typeTable.empty())
        InitTypeTables();
    for (int i = 0; i < TypeCount; ++i) {
        if (_typeTable[i] == type)
            return i;
    }
    return -1;
}

platform::IXamlType* XamlTypeInfoProvider::GetXamlTypeByType(platform::Type type)
{
    if (auto it = _xamlTypeCacheByType.find(type); it != _xamlTypeCacheByType.end())
        return it->second;
    const int typeIndex = LookupTypeIndexByType(type);
    return typeIndex < 0 ? nullptr : CreateXamlType(typeIndex);
}

platform::IXamlType* XamlTypeInfoProvider::GetXamlTypeByName(const QString& typeName)
{
    if (typeName.isEmpty())
        return nullptr;
    if (auto it = _xamlTypeCacheByName.find(typeName); it != _xamlTypeCacheByName.end())
        return it->second.get();
    const int typeIndex = LookupTypeIndexByName(typeName);
    return typeIndex < 0 ? nullptr : CreateXamlType(typeIndex);
}

platform::IXamlMember* XamlTypeInfoProvider::GetMemberByLongName(const QString& longMemberName)
{
    if (longMemberName.isEmpty())
        return nullptr;
    auto it = _xamlMembers.find(longMemberName);
    return it == _xamlMembers.end() ? nullptr : it->second;
}

// Call this after a cache miss, as both lookups do: a second entry of the same name would replace
// the first in Remember and destroy an object that callers may still hold.
platform::IXamlType* XamlTypeInfoProvider::CreateXamlType(int typeIndex)
{
    const QString& typeName = _typeNameTable[typeIndex];
    const platform::Type type = _typeTable[typeIndex];

    switch (typeIndex) {
    case 1:
    case 2:
        return Remember(std::make_unique<XamlSystemBaseType>(typeName, type));
    default:
        break;
    }

    XamlUserType::Activator activator;
    switch (typeIndex) {
    case 0: activator = &activate<AboutOrvel2>; break;
    case 3: activator = &activate<MainOrv1Menu>; break;
    case 4: activator = &activate<Login>; break;
    case 5: activator = &activate<MainSettings1Menu>; break;
    case 6: activator = &activate<TypePage>; break;
    case 7: activator = &activate<Update1MenuBase>; break;
    default: break;
    }
    // Row 1 has already returned from the first switch, so this nested lookup goes one level deep
    // and stops. Later pages get the same base entry from the cache.
    platform::IXamlType* base = GetXamlTypeByName(_typeNameTable[PageRow]);
    return Remember(std::make_unique<XamlUserType>(typeName, type, base, std::move(activator)));
}

platform::IXamlType* XamlTypeInfoProvider::Remember(std::unique_ptr<platform::IXamlType> entry)
{
    // Taken before the move below empties entry. The object itself stays in place, so the type
    // cache can keep this pointer while the name cache owns the entry.
    platform::IXamlType* raw = entry.get();
    _xamlTypeCacheByType[raw->UnderlyingType()] = raw;
    _xamlTypeCacheByName[raw->FullName()] = std::move(entry);
    return raw;
}

} // namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo
