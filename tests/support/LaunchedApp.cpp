// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LaunchedApp.h"

#include "app/App.h"

#include "platform/errors/ErrorReporter.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace testing_support {

int runInLaunchedApp(int& argc, char** argv, const std::function<int()>& run)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home.path() + QStringLiteral("/.local/state")).toLocal8Bit());
    qunsetenv("XDG_DOCUMENTS_DIR");
    QDir(home.path()).mkpath(QStringLiteral("Documents"));

    QApplication qapp(argc, argv);
    Orvel_2_5::App app;
    platform::ErrorReporter::instance().setShowsDialog(false);
    app.launch({});
    return run();
}

} // namespace testing_support
