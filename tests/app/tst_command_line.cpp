// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "OrvelVersion.h"

#include "support/QtTestMain.h"
#include "platform/shell/Translations.h"

#include <QDir>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <string>
#include <tuple>
#include <vector>

using Orvel_2_5::CommandLine;
using Action = CommandLine::Action;

// Checks the command line at two levels: rows of arguments go straight through CommandLine::parse,
// and the built program runs as a child process whose output, error text and exit code are
// compared. The translation test joins the two: it makes the expected texts in this process with a
// catalogue installed, then expects the child to print the same under the matching LANG. Child
// runs get a controlled environment, so the desktop's own language and display do not decide the
// result. Declaring Action as a metatype lets it travel through QTest's data columns and QFETCH.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// Puts the program name in front as argv[0], so { "--help" } gives an argc of 2 and an argv of
// three entries, the last being the null that argc does not count. The strings and pointers end
// with this call, so the returned CommandLine must not refer to them.
CommandLine parse(const QStringList& arguments)
{
    std::vector<std::string> storage{ "orvel" };
    for (const QString& a : arguments)
        storage.push_back(a.toStdString());
    // The pointers are taken in a second pass, once storage has stopped growing: a push_back that
    // reallocates would move the strings and leave earlier c_str() pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& s : storage)
        argv.push_back(s.c_str());
    argv.push_back(nullptr);
    return CommandLine::parse(static_cast<int>(storage.size()), argv.data());
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parseDecidesWhatTheProgramDoes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("error");
        // The error defaults to empty, so rows that are not usage errors also check that no
        // complaint was left behind.
        const auto row = [](const char* name, QStringList arguments, Action action, const char* error = "") {
            QTest::newRow(name) << arguments << action << QString::fromUtf8(error);
        };
        row("nothing", {}, Action::Run);
        row("a file", { QStringLiteral("notes.txt") }, Action::Run);
        row("several files", { QStringLiteral("a.py"), QStringLiteral("b.py"), QStringLiteral("c.txt") }, Action::Run);
        row("prelaunch", { QStringLiteral("--prelaunch") }, Action::Run);
        row("a lone dash is a name", { QStringLiteral("-") }, Action::Run);
        // The same word without the leading "--" is the help row below; here it must count as a
        // file name and the program must run.
        row("after -- every word is a name", { QStringLiteral("--"), QStringLiteral("--help") }, Action::Run);
        row("help", { QStringLiteral("--help") }, Action::ShowHelp);
        row("short help", { QStringLiteral("-h") }, Action::ShowHelp);
        row("help after a file", { QStringLiteral("notes.txt"), QStringLiteral("--help") }, Action::ShowHelp);
        row("version", { QStringLiteral("--version") }, Action::ShowVersion);
        // Reading goes from left to right and the first deciding option wins: swapped, these two
        // words would ask for the help. The row with --bogus before --help holds an error to the
        // same rule.
        row("the first of version and help", { QStringLiteral("--version"), QStringLiteral("--help") }, Action::ShowVersion);
        // Qt's own options stay Qt's: a session manager restarts a program with -session.
        row("qt option and its value", { QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version") }, Action::ShowVersion);
        row("qt option with two dashes", { QStringLiteral("--platform"), QStringLiteral("xcb") }, Action::Run);
        row("qt option with its value attached", { QStringLiteral("-style=fusion") }, Action::Run);
        // The word after -session has to be consumed as its value. Read on its own, "-x1" would be
        // refused as an unknown option, as "-x" is further down.
        row("qt session whose id looks like an option", { QStringLiteral("-session"), QStringLiteral("-x1") }, Action::Run);
        row("qt flag", { QStringLiteral("-reverse") }, Action::Run);
        row("unknown long option", { QStringLiteral("--bogus") }, Action::UsageError, "unknown option '--bogus'");
        row("unknown short option", { QStringLiteral("-x") }, Action::UsageError, "unknown option '-x'");
        row("a wrong option before help", { QStringLiteral("--bogus"), QStringLiteral("--help") }, Action::UsageError, "unknown option '--bogus'");
        // --prelaunch takes no value, so the whole word, with "=yes", is unknown and is quoted
        // whole in the message.
        row("an own option with a value", { QStringLiteral("--prelaunch=yes") }, Action::UsageError, "unknown option '--prelaunch=yes'");
        row("qt option without its value", { QStringLiteral("-platform") }, Action::UsageError, "option '-platform' needs a value");
    }

    void parseDecidesWhatTheProgramDoes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QString, error);
        const CommandLine line = parse(arguments);
        QCOMPARE(line.action(), action);
        // Compared as QString, so that QTest can print both texts when they differ.
        QCOMPARE(QString::fromStdString(line.error()), error);
    }

    // Every FILE reaches the launch as an absolute path, in the order given, so that a running
    // instance started elsewhere opens each; options and Qt's own stay as they were.
    void everyFileIsMadeAbsoluteInOrder()
    {
        // "fusion" belongs to -style and is no file, while "-c.txt" is one because it follows
        // "--". The last name goes through a folder d that need not exist, since the path is
        // tidied as text.
        const std::vector<std::string> storage { "orvel", "a.py", "-style", "fusion", "/tmp/b.txt", "--", "-c.txt", "d/../e.txt" };
        std::vector<const char*> argv;
        for (const std::string& s : storage)
            argv.push_back(s.c_str());
        argv.push_back(nullptr);
        const CommandLine line = CommandLine::parse(int(storage.size()), argv.data());
        QCOMPARE(line.action(), Action::Run);
        // files() gives the names as they were typed; only launchArguments() makes them absolute.
        const std::vector<std::string> files { "a.py", "/tmp/b.txt", "-c.txt", "d/../e.txt" };
        QVERIFY(line.files() == files);

        const std::vector<std::string> launch = line.launchArguments(int(storage.size()), argv.data());
        const std::string here = QDir::currentPath().toStdString();
        // Eight words become seven: "--" is dropped, and "-c.txt" needs it no longer, because with
        // the folder in front it does not start with a dash. "d/../e.txt" comes out as e.txt in
        // the current folder.
        const std::vector<std::string> expected { "orvel", here + "/a.py", "-style", "fusion", "/tmp/b.txt", here + "/-c.txt", here + "/e.txt" };
        // The sizes come first because a failing QCOMPARE leaves the function, which keeps the
        // loop from indexing past the end of launch.
        QCOMPARE(launch.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(QString::fromStdString(launch[i]), QString::fromStdString(expected[i]));
    }

    // Help and version are answers, on standard output with exit code 0; a wrong option is a
    // complaint, on standard error with exit code 2. Each row also expects the other stream to be
    // empty.
    void programAnswersWithoutStarting_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << QStringList{ QStringLiteral("--help") } << 0
                              << QString::fromStdString(CommandLine::helpText()) << QString();
        QTest::newRow("version") << QStringList{ QStringLiteral("--version") } << 0
                                 << QString::fromStdString(CommandLine::versionText()) << QString();
        // The file name after the wrong option must not rescue the start: the complaint, followed
        // by the usage text, is all that comes out.
        QTest::newRow("unknown option") << QStringList{ QStringLiteral("--bogus"), QStringLiteral("notes.txt") } << 2 << QString()
                                        << QStringLiteral("orvel: unknown option '--bogus'\n") + QString::fromStdString(CommandLine::usageText());
    }

    // --help, --version and a wrong option neither open a window nor meet a running instance,
    // whether one is listening or not.
    void programAnswersWithoutStarting()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        for (const bool running : { true, false }) {
            // A new folder for each pass means the socket path cannot be left over from the pass
            // before, which the check for a missing file relies on.
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            const QString socket = dir.filePath(QStringLiteral("orvel.socket"));
            QLocalServer instance;
            if (running)
                QVERIFY2(instance.listen(socket), qPrintable(instance.errorString()));

            QProcess orvel;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("ORVEL_INSTANCE_SOCKET"), socket);
            // The texts compared are the English ones.
            env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
            // These three take precedence over LANG when messages are looked up, so an inherited
            // value would change the language of the texts.
            env.remove(QStringLiteral("LC_ALL"));
            env.remove(QStringLiteral("LC_MESSAGES"));
            env.remove(QStringLiteral("LANGUAGE"));
            // Qt's X platform without a display aborts: a start that made the application fails.
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            orvel.setProcessEnvironment(env);
            orvel.start(QStringLiteral(ORVEL_BINARY), arguments);
            QVERIFY(orvel.waitForFinished(30000));

            // Checked before the exit code, which means nothing after a crash.
            QCOMPARE(orvel.exitStatus(), QProcess::NormalExit);
            QCOMPARE(orvel.exitCode(), exitCode);
            QCOMPARE(QString::fromUtf8(orvel.readAllStandardOutput()), out);
            QCOMPARE(QString::fromUtf8(orvel.readAllStandardError()), err);
            if (running) {
                bool timedOut = false;
                // The child has already ended, so a connection it made would be waiting by now and
                // a wait of 0 ms is enough.
                QVERIFY2(!instance.waitForNewConnection(0, &timedOut), "the running instance was contacted");
            } else {
                // With nobody listening, a program that went on to become the first instance would
                // have created the socket file.
                QVERIFY2(!QFile::exists(socket), "an instance channel was opened");
            }
        }
    }

    // The help and the complaint about a wrong option speak the desktop's language.
    void textsSpeakTheDesktopsLanguage_data()
    {
        // lang is the locale given to the child, language the name of the catalogue installed in
        // this process, and usage the literal first line, which keeps the test from comparing the
        // translation only with itself.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("usage");
        QTest::newRow("German") << "de_DE.UTF-8" << "de" << QString::fromUtf8("Aufruf: orvel [OPTION]… [DATEI]…\n");
        QTest::newRow("French") << "fr_FR.UTF-8" << "fr" << QString::fromUtf8("Utilisation : orvel [OPTION]… [FICHIER]…\n");
        QTest::newRow("Spanish") << "es_ES.UTF-8" << "es" << QString::fromUtf8("Uso: orvel [OPCIÓN]… [ARCHIVO]…\n");
        QTest::newRow("Brazilian Portuguese") << "pt_BR.UTF-8" << "pt_BR" << QString::fromUtf8("Uso: orvel [OPÇÃO]… [ARQUIVO]…\n");
    }
    void textsSpeakTheDesktopsLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, language);
        QFETCH(QString, usage);
        // install() returns the language it found, so a missing catalogue fails here and not later
        // as an English text.
        QCOMPARE(platform::Translations::install(QStringLiteral("orvel"), { language }), language);
        const QString help = QString::fromStdString(CommandLine::helpText());
        // The error is fetched while the catalogue is installed. The temporary array lives until
        // the end of the full expression, so its pointers hold while parse() and error() run.
        const QString wrong = QStringLiteral("orvel: ") + QString::fromStdString(CommandLine::parse(2, std::array<char*, 3> {
            const_cast<char*>("orvel"), const_cast<char*>("--bogus"), nullptr }.data()).error()) + QLatin1Char('\n')
            + QString::fromStdString(CommandLine::usageText());
        // Uninstalled before the checks: a failing one leaves the function, and later tests would
        // then run translated.
        platform::Translations::uninstall();
        QVERIFY(help.startsWith(usage));
        QVERIFY(wrong.contains(usage));
        // helpText() now speaks untranslated again, so a difference shows that the catalogue
        // really changed it.
        QVERIFY(help != QString::fromStdString(CommandLine::helpText()));

        // Each tuple holds the arguments, the expected standard output and the expected standard
        // error; the stream that is not used must stay empty.
        for (const auto& [arguments, out, err] : { std::tuple { QStringList { QStringLiteral("--help") }, help, QString() },
                                                  std::tuple { QStringList { QStringLiteral("--bogus") }, QString(), wrong } }) {
            QProcess orvel;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LANG"), lang);
            env.remove(QStringLiteral("LC_ALL"));
            env.remove(QStringLiteral("LC_MESSAGES"));
            env.remove(QStringLiteral("LANGUAGE"));
            // As above, xcb without a display makes any start that creates the application fail.
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            orvel.setProcessEnvironment(env);
            orvel.start(QStringLiteral(ORVEL_BINARY), arguments);
            QVERIFY(orvel.waitForFinished(30000));
            QCOMPARE(QString::fromUtf8(orvel.readAllStandardOutput()), out);
            QCOMPARE(QString::fromUtf8(orvel.readAllStandardError()), err);
        }
    }

    void textsSayWhatTheManualSays()
    {
        const QString help = QString::fromStdString(CommandLine::helpText());
        // The untranslated text uses three plain dots, where the translated usage lines have the
        // single ellipsis character.
        QVERIFY(help.startsWith(QLatin1String("Usage: orvel [OPTION]... [FILE]...\n")));
        QVERIFY(help.contains(QLatin1String("FILE         open each FILE in a tab of its own (a file already open is shown)\n")));
        QVERIFY(help.contains(QLatin1String("ORVEL_INSTANCE_SOCKET")));
        const QString version = QString::fromStdString(CommandLine::versionText());
        QVERIFY(version.startsWith(QLatin1String("orvel " ORVEL_VERSION "\n")));
        QVERIFY(version.contains(QLatin1String("License GPL-3.0-or-later")));
    }
};

ORVEL_TEST_MAIN(CommandLineTest)
#include "tst_command_line.moc"
