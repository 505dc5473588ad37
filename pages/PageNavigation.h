// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell/Page.h"

// The navigation bodies shared by every handler that leads to the same page.
namespace Orvel_2_5 {

// Shows the main menu in the frame that hosts from.
void ShowMainMenu(platform::Page* from);
// Shows the update page in the frame that hosts from.
void ShowUpdatePage(platform::Page* from);
// Shows the about page in the frame that hosts from.
void ShowAboutPage(platform::Page* from);

} // namespace Orvel_2_5
