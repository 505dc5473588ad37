// SPDX-License-Identifier: GPL-3.0-or-later
// A program that quits while a large text is still being taken for a save, for the document
// test: its application object loads a text of the given number of lines into an editor, saves it
// to the file given through the editor's saver, and quits on the first turn of the event loop
// while the text is still held for the save, the way the program's window ends it. Prints "quit
// while taking" once it has asked to quit with the text still held.
//   orvel_save_take_then_quit <file> <lines> [encoding]
#include "editor/DocumentSaver.h"
#include "editor/DocumentState.h"

#include "platform/encoding/TextEncoding.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/errors/FireAndForget.h"
#include "platform/errors/Pause.h"
#include "platform/shell/Application.h"
#include "platform/shell/ApplicationIdentity.h"
#include "platform/text/RichEditBox.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

class SavingApplication : public platform::Application {
public:
    SavingApplication(QString path, int lines, platform::TextEncoding encoding)
        : path_(std::move(path))
        , lines_(lines)
        , encoding_(std::move(encoding))
    {
    }

protected:
    void OnLaunched(platform::LaunchActivatedEventArgs&) override { run(); }

private:
    platform::FireAndForget run()
    {
        QString text;
        for (int i = 0; i < lines_; ++i)
            text += QStringLiteral("line %1\tcaf\u00E9\u00A0and more words on it\n").arg(i);
        editor_ = std::make_unique<platform::RichEditBox>();
        editor_->loadPlainText(text);
        while (editor_->isLoadingPlainText())
            co_await platform::Pause(std::chrono::milliseconds(10));
        state_ = std::make_unique<Orvel_2_5::DocumentState>(editor_->document());
        state_->setFile(path_, Orvel_2_5::LineEnd::Lf);
        state_->setEncoding(encoding_);
        saver_ = std::make_unique<Orvel_2_5::DocumentSaver>(editor_.get(), state_.get());
        editor_->document()->setModified(true);
        save();
        QTimer::singleShot(0, this, [this] {
            if (!editor_->isTextHeld())
                std::exit(3);
            QCoreApplication::quit();
            std::printf("quit while taking\n");
            std::fflush(stdout);
        });
    }

    platform::FireAndForget save() { co_await saver_->save(); }

    QString path_;
    int lines_;
    platform::TextEncoding encoding_;
    std::unique_ptr<platform::RichEditBox> editor_;
    std::unique_ptr<Orvel_2_5::DocumentState> state_;
    std::unique_ptr<Orvel_2_5::DocumentSaver> saver_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    const std::optional<platform::TextEncoding> encoding = platform::TextEncoding::fromName(argc == 4 ? argv[3] : "UTF-8");
    if (!encoding)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int lines = std::atoi(argv[2]);
    platform::ApplicationIdentity identity;
    identity.name = QStringLiteral("orvel-save-take-then-quit");
    identity.instanceSocket = QStringLiteral("orvel-save-take-then-quit-%1").arg(::getpid());
    platform::ErrorReporter::instance().setShowsDialog(false);
    int startArgc = 1;
    char* startArgv[] = { argv[0], nullptr };
    return platform::Application::Start(startArgc, startArgv, identity,
                                        [&](platform::ApplicationInitializationCallbackParams*) { new SavingApplication(path, lines, *encoding); });
}
