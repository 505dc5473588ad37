// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ProductIdentity.h"
#include "platform/shell/Translations.h"

#include <QCoreApplication>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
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

// The texts written before the application starts speak the desktop's language too: a core
// application of its own carries the translation for them.
std::unique_ptr<QCoreApplication> translatedTexts(char** argv)
{
    static int argc = 1;
    auto core = std::make_unique<QCoreApplication>(argc, argv);
    // The catalogue by its name alone: the product's identity looks for the runtime folder, which a
    // help text has no need of.
    platform::Translations::install(QStringLiteral("orvel"), QLocale::system().uiLanguages());
    return core;
}

int Program::Main(int argc, char** argv)
{
    CommandLine line = CommandLine::parse(argc, argv);
    std::unique_ptr<QCoreApplication> texts;
    if (line.action() == CommandLine::Action::ShowHelp || line.action() == CommandLine::Action::UsageError) {
        texts = translatedTexts(argv);
        line = CommandLine::parse(argc, argv);
    }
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
    texts.reset();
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
