// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LaunchedApp.h"

#include "support/QtTestMain.h"

#include "app/App.h"

namespace testing_support {

// Keeps one application in a static pointer, which the ending resets so that a later call would
// launch a new one.
Orvel_2_5::App& launchApp()
{
    static Orvel_2_5::App* app = nullptr;
    if (!app) {
        app = new Orvel_2_5::App;
        atTestEnd([] {
            delete app;
            app = nullptr;
        });
        app->launch({});
    }
    return *app;
}

} // namespace testing_support
