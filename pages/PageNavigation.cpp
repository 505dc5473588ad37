// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PageNavigation.h"

#include "pages/types/PageTypes.h"

#include "platform/shell/Frame.h"

namespace Orvel_2_5 {

// from must be non-null and hosted in a frame, since neither pointer is tested; the same holds for
// the two functions below.
void ShowMainMenu(platform::Page* from)
{
    from->Frame()->Navigate(&PageTypes::MainOrv1Menu);
}

void ShowUpdatePage(platform::Page* from)
{
    from->Frame()->Navigate(&PageTypes::Update1MenuBase);
}

void ShowAboutPage(platform::Page* from)
{
    from->Frame()->Navigate(&PageTypes::AboutOrvel2);
}

} // namespace Orvel_2_5
