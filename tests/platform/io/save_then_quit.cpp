// SPDX-License-Identifier: GPL-3.0-or-later
// A program that quits while it saves, for the file test: its application object starts saving a
// large text to the file given and quits while the save is writing, the way the program's window
// ends it. Prints "quit while writing" once the event loop has ended with the save still going.
//   orvel_save_then_quit <file> <characters>
#include "platform/errors/ErrorReporter.h"
#include "platform/errors/FireAndForget.h"
#include "platform/io/FileIO.h"
#include "platform/io/StorageFile.h"
#include "platform/shell/Application.h"
#include "platform/shell/ApplicationIdentity.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

class SavingApplication : public platform::Application {
public:
    SavingApplication(QString path, qsizetype characters)
        : path_(std::move(path))
        , characters_(characters)
    {
    }

protected:
    void OnLaunched(platform::LaunchActivatedEventArgs&) override
    {
        // The save waits on its thread until the quit has been asked for.
        platform::FileIO::setWriteHookForTesting([this](const QString&) {
            writing_.release();
            quitAsked_.acquire();
        });
        save();
        writing_.acquire();
        QTimer::singleShot(0, this, [this] {
            QCoreApplication::quit();
            quitAsked_.release();
            std::printf("quit while writing\n");
            std::fflush(stdout);
        });
    }

private:
    platform::FireAndForget save()
    {
        co_await platform::FileIO::WriteTextAsync(platform::StorageFile::fromPath(path_), QString(characters_, QLatin1Char('x')));
    }

    QString path_;
    qsizetype characters_;
    QSemaphore writing_;
    QSemaphore quitAsked_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const qsizetype characters = std::atoll(argv[2]);
    platform::ApplicationIdentity identity;
    identity.name = QStringLiteral("orvel-save-then-quit");
    identity.instanceSocket = QStringLiteral("orvel-save-then-quit-%1").arg(::getpid());
    platform::ErrorReporter::instance().setShowsDialog(false);
    int startArgc = 1;
    char* startArgv[] = { argv[0], nullptr };
    return platform::Application::Start(startArgc, startArgv, identity,
                                        [&](platform::ApplicationInitializationCallbackParams*) { new SavingApplication(path, characters); });
}
