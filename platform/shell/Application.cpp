// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/Application.h"

#include "platform/controls/AccessibleElements.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/io/FileIO.h"
#include "platform/shell/FontConfigWarmUp.h"
#include "platform/shell/InstanceChannel.h"
#include "platform/shell/MarkupLoader.h"
#include "platform/shell/Translations.h"
#include "platform/look/Theme.h"
#include "platform/shell/Window.h"

#include <QApplication>
#include <QLocale>
#include <QEventLoop>
#include <QSessionManager>
#include <QTimer>

#include <optional>

namespace platform {

namespace {
Application* g_current = nullptr;
// The style chosen on the command line of Start, read before the Qt application takes it out.
std::optional<QString> g_chosenStyle;
}

Application::Application(const ApplicationIdentity& identity)
{
    // Before any element exists: Qt makes an element's accessible interface on its first change.
    installAccessibleElements();
    // Here rather than in Start, so that tests which build the application object see the same
    // look; before the window, which would otherwise be made in Qt's default style and then
    // polished again in the look's.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        Theme::apply(*app, g_chosenStyle ? *g_chosenStyle : Theme::chosenStyle(0, nullptr));
    window_.reset(new Window);
    g_current = this;
    window_->setWindowTitle(identity.displayName);
    window_->setObjectName(identity.name + QStringLiteral("Window"));
    if (!identity.iconPath.isEmpty())
        window_->setIconFile(identity.iconPath);
    ErrorReporter::instance().setProgram(identity.commandName, identity.displayName);
}

Application::~Application()
{
    if (g_current == this)
        g_current = nullptr;
}

Application* Application::Current()
{
    return g_current;
}

void Application::OnLaunched(LaunchActivatedEventArgs&)
{
}

LaunchActivatedEventArgs Application::launchFromArguments(const QStringList& arguments)
{
    LaunchActivatedEventArgs args;
    QStringList rest;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--prelaunch"))
            args.PrelaunchActivated = true;
        else
            rest << argument;
    }
    args.Arguments = rest.join(QLatin1Char(' '));
    args.ArgumentList = rest;
    return args;
}

void Application::launch(const LaunchActivatedEventArgs& args)
{
    dispatch([&] {
        LaunchActivatedEventArgs copy = args;
        OnLaunched(copy);
    });
}

bool Application::suspend(int timeoutMs)
{
    QEventLoop loop;
    bool done = false;
    SuspendingOperation operation([&] {
        done = true;
        loop.quit();
    });
    dispatch([&] {
        SuspendingEventArgs e(&operation);
        Suspending.raise(this, e);
    });
    if (!operation.pending())
        return true;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done;
}

void Application::LoadComponent(QObject* component, const Uri& resourceLocator)
{
    MarkupLoader::load(component, resourceLocator);
}

int Application::Start(int& argc, char** argv, const ApplicationIdentity& identity, ApplicationInitializationCallback callback)
{
    // Meanwhile the Qt application connects to the display.
    FontConfigWarmUp fonts;
    g_chosenStyle = Theme::chosenStyle(argc, argv);
    QApplication qtApp(argc, argv);
    // Before the first font, so that Qt does not load the configuration a second time beside it.
    fonts.wait();
    if (!identity.name.isEmpty())
        QApplication::setApplicationName(identity.name);
    if (!identity.displayName.isEmpty())
        QApplication::setApplicationDisplayName(identity.displayName);
    if (!identity.version.isEmpty())
        QApplication::setApplicationVersion(identity.version);
    if (!identity.desktopFileName.isEmpty())
        QApplication::setDesktopFileName(identity.desktopFileName);
    if (!identity.commandName.isEmpty())
        Translations::install(identity.commandName, QLocale::system().uiLanguages());

    const LaunchActivatedEventArgs first = launchFromArguments(QApplication::arguments().mid(1));

    // The lock beside the socket tells whether an instance lives; while one does, this start
    // waits for it to take the launch, however busy it is, and shows nothing.
    auto channel = std::make_unique<InstanceChannel>(identity.instanceSocket);
    QString channelError;
    for (bool deciding = true; deciding;) {
        switch (channel->claim(&channelError)) {
        case InstanceChannel::Claim::Taken:
        case InstanceChannel::Claim::Failed:
            deciding = false;
            break;
        case InstanceChannel::Claim::HeldElsewhere:
            switch (channel->handOver(first, -1, &channelError)) {
            case InstanceChannel::HandOver::Taken:
                return 0;
            case InstanceChannel::HandOver::Refused:
                deciding = false;
                break;
            case InstanceChannel::HandOver::HolderGone:
            case InstanceChannel::HandOver::TimedOut:
                break;
            }
            break;
        }
    }

    ApplicationInitializationCallbackParams params;
    callback(&params);
    Application* app = Current();
    if (!app)
        return 1;
    std::unique_ptr<Application> owner(app);

    if (!channel->holdsLock() || !channel->listen(&channelError))
        ErrorReporter::report(QCoreApplication::translate("ApplicationIdentity", identity.unreachableMessage.toUtf8().constData()).arg(channelError));
    QObject::connect(channel.get(), &InstanceChannel::launchReceived, app,
                     [app](const LaunchActivatedEventArgs& args) { app->launch(args); });
    app->channel_ = std::move(channel);

    // The desktop session asks us to save our state before it ends or logs out.
    QObject::connect(&qtApp, &QGuiApplication::commitDataRequest, app, [app](QSessionManager&) { app->suspend(); });
    QObject::connect(&qtApp, &QGuiApplication::saveStateRequest, app, [app](QSessionManager&) { app->suspend(); });

    app->launch(first);
    const int code = QApplication::exec();
    // A quit during a save finishes the save before the program ends.
    FileIO::waitForWrites();
    owner.reset();
    return code;
}

} // namespace platform
