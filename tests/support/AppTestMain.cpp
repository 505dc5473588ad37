// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a GoogleTest suite inside the launched application (see LaunchedApp.h).
#include "support/LaunchedApp.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    return testing_support::runInLaunchedApp(argc, argv, [] { return RUN_ALL_TESTS(); });
}
