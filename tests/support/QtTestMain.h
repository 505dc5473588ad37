// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace testing_support {

// Runs the QtTest object that make creates the way every Qt test of the program runs: in a home
// folder of the test's own (HOME and the XDG folders under it, with an empty Documents folder),
// under one QApplication, with error boxes off, so nothing real is read or touched. Functions
// given to atTestEnd run after the test object is gone and before the application object is.
// Returns QTest::qExec's result, or 2 when there is no temporary home.
int runQtTest(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& make);

// Runs done once the test object is gone, before the application object is, latest first.
void atTestEnd(std::function<void()> done);

} // namespace testing_support

// main() of a QtTest class (see runQtTest).
#define ORVEL_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char** argv)                                                                 \
    {                                                                                               \
        return testing_support::runQtTest(argc, argv, [] { return std::make_unique<TestClass>(); }); \
    }
