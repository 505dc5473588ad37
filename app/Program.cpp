// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ProductIdentity.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Orvel_2_5 {

namespace {

// Writes text to standard output; a failed write (a full disk, a closed pipe) is reported and
// turned into exit status 1, so that `orvel --help > file` never looks like a success it was not.
int print(const std::string& text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "orvel: cannot write: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

} // namespace

int Program::Main(int argc, char** argv)
{
    const CommandLine line = CommandLine::parse(argc, argv);
    switch (line.action()) {
    case CommandLine::Action::ShowHelp:
        return print(CommandLine::helpText());
    case CommandLine::Action::ShowVersion:
        return print(CommandLine::versionText());
    case CommandLine::Action::UsageError:
        std::fprintf(stderr, "orvel: %s\n%s", line.error().c_str(), CommandLine::usageText().c_str());
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    // The launch carries FILE as an absolute path: a running instance started elsewhere opens it.
    std::vector<std::string> arguments = line.launchArguments(argc, argv);
    std::vector<char*> launchArgv;
    for (std::string& argument : arguments)
        launchArgv.push_back(argument.data());
    launchArgv.push_back(nullptr);
    int launchArgc = int(arguments.size());
    return platform::Application::Start(launchArgc, launchArgv.data(), productIdentity(),
                                        [](platform::ApplicationInitializationCallbackParams*) { new App(); });
}

} // namespace Orvel_2_5
