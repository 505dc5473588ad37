// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Orvel_2_5 {

// Process entry: runs the platform's application loop with one App.
class Program {
public:
    // Returns the process exit code once the application loop has ended.
    static int Main(int argc, char** argv);
};

} // namespace Orvel_2_5
