// Runs a GoogleTest suite inside one application: a QApplication, then the real application object,
// launched, so that the window, its theme, the root frame and the page registry are the ones the
// program uses.
#include "App.h"

#include "ErrorReporter.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // A home of our own, so that the pickers' documents folder is known and nothing real is touched.
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    QDir(home.path()).mkpath(QStringLiteral("Documents"));

    QApplication qapp(argc, argv);
    Orvel_2_5::App app;
    platform::ErrorReporter::instance().setShowsDialog(false);
    app.launch({});
    return RUN_ALL_TESTS();
}
