// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1String>
#include <QString>

namespace platform {

// Identity of a type that the platform can name and create: one static instance per type.
// Two Type values are the same type exactly when they point to the same TypeInfo.
struct TypeInfo {
    const char* fullName;
    // The namespace-qualified name (for example "Company.Product.Login").
    QString FullName() const { return QLatin1String(fullName); }
};

using Type = const TypeInfo*;

// typeOf<T>() names T; T declares `static constexpr platform::TypeInfo staticType{...}`.
template <class T>
constexpr Type typeOf() noexcept
{
    return &T::staticType;
}

} // namespace platform
