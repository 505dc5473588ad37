// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell/TypeInfo.h"

// The application's page types, by their full names. Pages navigate to each other through these
// (the frame creates the page through the registry), so no page needs another page's class.
namespace Orvel_2_5::PageTypes {

inline constexpr platform::TypeInfo AboutOrvel2 { "Orvel_2._5.AboutOrvel2" };
inline constexpr platform::TypeInfo MainOrv1Menu { "Orvel_2._5.MainOrv1Menu" };
inline constexpr platform::TypeInfo Login { "Orvel_2._5.Login" };
inline constexpr platform::TypeInfo MainSettings1Menu { "Orvel_2._5.MainSettings1Menu" };
inline constexpr platform::TypeInfo TypePage { "Orvel_2._5.TypePage" };
inline constexpr platform::TypeInfo Update1MenuBase { "Orvel_2._5.Update1MenuBase" };

} // namespace Orvel_2_5::PageTypes
