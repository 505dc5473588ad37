// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell/ApplicationIdentity.h"
#include "platform/errors/Event.h"
#include "platform/errors/EventArgs.h"
#include "platform/io/Uri.h"

#include <QObject>

#include <functional>
#include <memory>

namespace platform {

class InstanceChannel;
class Window;


struct ApplicationInitializationCallbackParams {
};

using ApplicationInitializationCallback = std::function<void(ApplicationInitializationCallbackParams*)>;

// Base of the application object: one per process. Creating it creates the (empty, hidden) window.
class Application : public QObject {
    Q_OBJECT
public:
    ~Application() override;

    // The application object of this process, or null.
    static Application* Current();

    // Runs the program: creates the Qt application, hands the launch to an instance that is
    // already running (and returns 0), waiting for it however long it is busy and taking its
    // place only if it ends without answering, or else calls the callback, which constructs the
    // application object, delivers the launch from the command line and runs the event loop
    // until the last window closes. argv after the program name is the launch: "--prelaunch"
    // marks a prelaunch, every other argument joins the launch argument string. identity names
    // the process and the channel other launches use.
    static int Start(int& argc, char** argv, const ApplicationIdentity& identity, ApplicationInitializationCallback callback);

    // Loads the markup behind an "ms-appx:///" address into component (see MarkupLoader).
    static void LoadComponent(QObject* component, const Uri& resourceLocator);

    // The launch described by a command line (without the program name).
    static LaunchActivatedEventArgs launchFromArguments(const QStringList& arguments);

    // Delivers a launch notification to OnLaunched; errors go to the ErrorReporter.
    void launch(const LaunchActivatedEventArgs& args);

    // Raises Suspending and returns once every deferral taken has been completed (or after
    // timeoutMs, so that a stuck handler cannot hold up the end of the desktop session).
    // Returns true when suspension completed in time.
    bool suspend(int timeoutMs = 5000);

    Event<SuspendingEventArgs> Suspending;

protected:
    // The window takes its title and icon from identity, the look its style sheet.
    explicit Application(const ApplicationIdentity& identity = {});

    // Called for every launch of the program.
    virtual void OnLaunched(LaunchActivatedEventArgs& args);

private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<InstanceChannel> channel_;
};

} // namespace platform
