// SPDX-License-Identifier: GPL-3.0-or-later
// Orvel's own start-up, exactly as main() runs it, ending at the first paint of the login page.
#include "FirstPaint.h"

#include "app/App.h"
#include "pages/Login.h"
#include "app/ProductIdentity.h"

#include <memory>

namespace {

bool insideLogin(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const Orvel_2_5::Login*>(w))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<FirstPaint> probe;
    return platform::Application::Start(argc, argv, Orvel_2_5::productIdentity(), [&probe](platform::ApplicationInitializationCallbackParams*) {
        new Orvel_2_5::App();
        probe = std::make_unique<FirstPaint>(insideLogin);
    });
}
