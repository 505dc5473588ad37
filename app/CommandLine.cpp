// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "OrvelVersion.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace Orvel_2_5 {

namespace {

// Qt's standard command-line options that QGuiApplication and QApplication read themselves. They
// stay valid for orvel: a session manager restarts a program with -session, and people pass
// -platform or -style. Qt accepts each with one dash or two.
constexpr std::string_view qtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowtitle",
    "qwindowicon", "geometry", "title", "icon", "session", "style", "stylesheet", "display", "name",
    "visual", "ncols", "cmap", "im", "qmljsdebugger",
};
// These match only as a whole word and take no value: "-sync" is accepted, while "-sync=1" matches
// neither table and ends as an unknown option.
constexpr std::string_view qtFlags[] = {
    "reverse", "widgetcount", "testability", "nograb", "dograb", "sync",
};

template <std::size_t N>
bool contains(const std::string_view (&names)[N], std::string_view name)
{
    for (std::string_view n : names) {
        if (n == name)
            return true;
    }
    return false;
}

} // namespace

// Reads the arguments once from left to right and stops at the first one that settles the action.
// The error text is translated as it is built, which is why Program::Main parses again once a
// translation is installed.
CommandLine CommandLine::parse(int argc, const char* const* argv)
{
    CommandLine line;
    bool operandsOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone dash is a name, as in most programs; after "--" everything is.
        if (operandsOnly || arg.size() < 2 || arg[0] != '-') {
            // The position is kept beside the text because launchArguments() walks argv again and
            // must tell a FILE from an option's value that reads the same: in `orvel -style fusion
            // fusion` only index 3 is a FILE.
            line.fileIndexes_.push_back(i);
            line.files_.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            operandsOnly = true;
            continue;
        }
        // Returning at once leaves later arguments unread: `--help --bogus` shows the help, while
        // `--bogus --help` is a usage error.
        if (arg == "-h" || arg == "--help") {
            line.action_ = Action::ShowHelp;
            return line;
        }
        if (arg == "--version") {
            line.action_ = Action::ShowVersion;
            return line;
        }
        // Accepted without any effect here; launchArguments() passes it on to the application.
        if (arg == "--prelaunch")
            continue;
        // Cannot come out empty, since a lone dash and "--" were both dealt with above. "-style"
        // and "--style" both give "style".
        std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
        if (contains(qtFlags, name))
            continue;
        const std::size_t equals = name.find('=');
        // The value is part of the same argument, so nothing more is skipped: "-style=fusion" has
        // its '=' at 5 and is looked up as "style".
        if (equals != std::string_view::npos && contains(qtOptionsWithValue, name.substr(0, equals)))
            continue;
        if (contains(qtOptionsWithValue, name)) {
            // For `orvel -style`, i is 1 and argc is 2, so no argument is left to be the value.
            if (i + 1 == argc) {
                line.action_ = Action::UsageError;
                line.error_ = QCoreApplication::translate("CommandLine", "option '%1' needs a value").arg(QString::fromLocal8Bit(arg)).toStdString();
                return line;
            }
            // Steps over the value whatever it looks like, so that it is not taken for a FILE or
            // an option: in `-title --help` the second word is a title.
            ++i;
            continue;
        }
        line.action_ = Action::UsageError;
        line.error_ = QCoreApplication::translate("CommandLine", "unknown option '%1'").arg(QString::fromLocal8Bit(arg)).toStdString();
        return line;
    }
    return line;
}

// Must be given the same argv that parse() read, because the FILEs are found by their positions in
// it. The program's name and the options keep their order and text.
std::vector<std::string> CommandLine::launchArguments(int argc, const char* const* argv) const
{
    std::vector<std::string> arguments;
    bool operandsOnly = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (std::find(fileIndexes_.begin(), fileIndexes_.end(), i) != fileIndexes_.end()) {
            std::error_code error;
            // With an error code a failure does not throw, and the name then goes on as it was
            // given. Normalising works on the text alone: "../b.txt" named in /home/u/a becomes
            // /home/u/b.txt.
            const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(arg), error);
            arguments.emplace_back(error ? std::string(arg) : absolute.lexically_normal().string());
            continue;
        }
        // A FILE made absolute no longer begins with a dash ("-n.txt" becomes "/home/u/-n.txt"),
        // so it needs no marker before it. In `orvel -- --` the second one is a FILE and was
        // caught by the index test above.
        if (i > 0 && !operandsOnly && arg == "--") {
            operandsOnly = true;
            continue;
        }
        arguments.emplace_back(arg);
    }
    return arguments;
}

// Looked up at each call, so a translation has to be installed beforehand or the English text
// comes back. The usage line stands apart because usageText() uses the same string, and one
// translation serves both.
std::string CommandLine::helpText()
{
    return QCoreApplication::translate("CommandLine", "Usage: orvel [OPTION]... [FILE]...\n").toStdString()
        + QCoreApplication::translate("CommandLine",
           "Write short texts and source files, with bold, italic, underline and strikethrough.\n"
           "\n"
           "  FILE         open each FILE in a tab of its own (a file already open is shown)\n"
           "  --prelaunch  start without showing a window; the next start shows it at once\n"
           "  -h, --help   show this help and exit\n"
           "  --version    show the version and the licence and exit\n"
           "\n"
           "A start while Orvel runs hands its files over to the running window instead of\n"
           "opening another.\n"
           "Qt's standard options (-platform, -display, -style, -session, ...) are accepted too.\n"
           "\n"
           "Environment:\n"
           "  ORVEL_INSTANCE_SOCKET  the local socket through which starts reach the running Orvel\n"
           "\n"
           "Exit status: 0 when Orvel ran and closed, or handed over to the running one;\n"
           "1 when it could not start or could not write this text; 2 for a wrong option.\n").toStdString();
}

std::string CommandLine::versionText()
{
    // Adjacent literals are joined when compiled, so both macros must be string literals. No
    // translation is looked up here, hence no application object is needed.
    return "orvel " ORVEL_VERSION "\n" ORVEL_LICENSE_NOTICE;
}

std::string CommandLine::usageText()
{
    return QCoreApplication::translate("CommandLine", "Usage: orvel [OPTION]... [FILE]...\n").toStdString()
        + QCoreApplication::translate("CommandLine", "Try 'orvel --help' for more information.\n").toStdString();
}

} // namespace Orvel_2_5
