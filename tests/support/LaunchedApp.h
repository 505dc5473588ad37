// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace testing_support {

// Runs run() inside the real application object, launched, in a home folder of the test's own
// with an empty Documents folder, so that the window, its theme, the root frame, the page
// registry and the pickers' folder are the ones the program uses, and nothing real is touched.
// Error boxes are off. Returns run()'s result, or 2 when there is no temporary home.
int runInLaunchedApp(int& argc, char** argv, const std::function<int()>& run);

} // namespace testing_support
