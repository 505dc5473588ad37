// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/QtTestMain.h"

#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Translations.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace testing_support {

namespace {

// Runs a QtTest object in an environment of its own, then the functions registered for its end.
// runQtTest redirects the home variables, creates the application, installs a translation if the
// environment names one, and runs the test. Last, it empties the list returned here, which
// atTestEnd fills; nothing locks that list, so both belong on one thread.
std::vector<std::function<void()>>& endings()
{
    static std::vector<std::function<void()>> all;
    return all;
}

} // namespace

void atTestEnd(std::function<void()> done)
{
    endings().push_back(std::move(done));
}

int runQtTest(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& make)
{
    // Declared before the application object and so destroyed after it: the folder outlasts
    // whatever the application still writes on its way out.
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    // Set before the application object exists: Qt reads some of them once.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/state"))));
    // With this unset, Qt falls back to .cache under the new HOME.
    qunsetenv("XDG_CACHE_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    QDir(home.path()).mkpath(QStringLiteral("Documents"));

    QApplication qapp(argc, argv);
    platform::ErrorReporter::instance().setShowsDialog(false);
    // A suite run in another language (the layout tests in German), or under a catalogue of its own.
    if (const QString language = qEnvironmentVariable("ORVEL_TEST_LANGUAGE"); !language.isEmpty()
        && platform::Translations::install(QStringLiteral("orvel"), { language }).isEmpty()) {
        qCritical("There is no translation for ORVEL_TEST_LANGUAGE=%s", qPrintable(language));
        return 2;
    }
    if (const QString file = qEnvironmentVariable("ORVEL_TEST_TRANSLATION"); !file.isEmpty() && !platform::Translations::installFile(file)) {
        qCritical("Cannot load the translation ORVEL_TEST_TRANSLATION=%s", qPrintable(file));
        return 2;
    }
    int result = 0;
    {
        std::unique_ptr<QObject> test = make();
        result = QTest::qExec(test.get(), argc, argv);
    }
    // Each function is taken off the list before it is called, so it may call atTestEnd itself:
    // with A and B registered, B runs first, and a C that B adds runs before A.
    while (!endings().empty()) {
        std::function<void()> done = std::move(endings().back());
        endings().pop_back();
        done();
    }
    return result;
}

} // namespace testing_support
