// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace orvel::docx::fixtures {

// What a finished child process left behind.
struct ProcessResult {
    int exitCode = -1;   // the exit status, or -1 when it ended by a signal
    int signal = 0;      // the signal that ended it, 0 when it exited
    bool timedOut = false;
    std::string out;     // everything it wrote on standard output
    std::string err;     // everything it wrote on standard error
};

// Runs program with args (no shell), standard input read from inputPath (empty by default), and
// waits at most timeoutSeconds; a child that takes longer is killed and reported as timed out.
// The child has this process's environment with each NAME=value of environment set over it.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         int timeoutSeconds = 60, const std::string& inputPath = "/dev/null",
                         const std::vector<std::string>& environment = {});

} // namespace orvel::docx::fixtures
