// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Orvel_2_5 {
class App;
}

namespace testing_support {

// The real application object, launched on the first call (from a test's initTestCase), so that
// the window, its theme, the root frame, the page registry and the pickers' folder are the ones
// the program uses. It lives until the test object is gone (see runQtTest).
Orvel_2_5::App& launchApp();

} // namespace testing_support
