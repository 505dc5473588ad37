// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace Orvel_2_5 {

// What orvel's command line asks for, decided before any window, Qt application or instance
// channel exists, so that --help, --version and a wrong option never reach a running instance.
class CommandLine {
public:
    enum class Action {
        Run, // start (or hand over to the running instance) with the arguments as they are
        ShowHelp,
        ShowVersion,
        UsageError,
    };

    // Reads argv[1] onwards: orvel's own options, Qt's standard options (left for Qt) and FILE.
    static CommandLine parse(int argc, const char* const* argv);

    // The first of --help and --version wins; a wrong option anywhere before them is an error.
    Action action() const { return action_; }
    // For UsageError: why, in one line without the program's name.
    const std::string& error() const { return error_; }
    // For Run: the FILEs to open, each in a tab of its own, as given and in order (empty: none).
    const std::vector<std::string>& files() const { return files_; }

    // argv for the application with every FILE made absolute against the current folder and a
    // "--" taken out, so that the launch names the files wherever the running instance is.
    std::vector<std::string> launchArguments(int argc, const char* const* argv) const;

    // The text --help prints on standard output.
    static std::string helpText();
    // The text --version prints on standard output: name, release and licence.
    static std::string versionText();
    // The lines a usage error prints on standard error after its reason.
    static std::string usageText();

private:
    Action action_ = Action::Run;
    std::string error_;
    std::vector<std::string> files_;
    std::vector<int> fileIndexes_;
};

} // namespace Orvel_2_5
