#include "Program.h"

#include "App.h"
#include "CommandLine.h"
#include "ProductIdentity.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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
    return platform::Application::Start(argc, argv, productIdentity(), [](platform::ApplicationInitializationCallbackParams*) { new App(); });
}

} // namespace Orvel_2_5
