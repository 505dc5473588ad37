// SPDX-License-Identifier: GPL-3.0-or-later
// A program that quits while it saves, for the file test: its application object starts saving a
// large text to the file given and quits while the save is writing, the way the program's window
// ends it. Prints "quit while writing" once the event loop has ended with the save still going.
//   orvel_save_then_quit <file> <characters> [encoding]
// Without an encoding the text is written as UTF-8 through the plain write; with one, through the
// write in that encoding, which the editor uses for every document that has a file.
#include "platform/errors/ErrorReporter.h"
#include "platform/errors/FireAndForget.h"
#include "platform/io/FileIO.h"
#include "platform/io/StorageFile.h"
#include "platform/shell/Application.h"
#include "platform/shell/ApplicationIdentity.h"
#include "platform/encoding/TextEncoding.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include <unistd.h>

namespace {

class SavingApplication : public platform::Application {
public:
    SavingApplication(QString path, qsizetype characters, std::optional<platform::TextEncoding> encoding)
        : path_(std::move(path))
        , characters_(characters)
        , encoding_(std::move(encoding))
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
        const auto file = platform::StorageFile::fromPath(path_);
        QString text(characters_, QLatin1Char('x'));
        if (encoding_)
            co_await platform::FileIO::WriteTextAsync(file, std::move(text), *encoding_);
        else
            co_await platform::FileIO::WriteTextAsync(file, std::move(text));
    }

    QString path_;
    qsizetype characters_;
    std::optional<platform::TextEncoding> encoding_;
    QSemaphore writing_;
    QSemaphore quitAsked_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    std::optional<platform::TextEncoding> encoding;
    if (argc == 4) {
        encoding = platform::TextEncoding::fromName(argv[3]);
        if (!encoding)
            return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const qsizetype characters = std::atoll(argv[2]);
    platform::ApplicationIdentity identity;
    identity.name = QStringLiteral("orvel-save-then-quit");
    identity.instanceSocket = QStringLiteral("orvel-save-then-quit-%1").arg(::getpid());
    platform::ErrorReporter::instance().setShowsDialog(false);
    int startArgc = 1;
    char* startArgv[] = { argv[0], nullptr };
    return platform::Application::Start(startArgc, startArgv, identity,
                                        [&](platform::ApplicationInitializationCallbackParams*) { new SavingApplication(path, characters, encoding); });
}
