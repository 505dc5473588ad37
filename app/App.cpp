#include "App.h"

#include "ProductIdentity.h"
#include "types/PageTypes.h"

#include "Error.h"
#include "Frame.h"
#include "Window.h"

namespace Orvel_2_5 {

App::App()
    : Application(productIdentity())
{
    InitializeComponent();
    Suspending += platform::handler(this, &App::OnSuspending);
}

App::~App() = default;

void App::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
}

void App::OnLaunched(platform::LaunchActivatedEventArgs& e)
{
    platform::Window* window = platform::Window::Current();
    auto* rootFrame = qobject_cast<platform::Frame*>(window->Content());
    if (!rootFrame) {
        rootFrame = new platform::Frame;
        rootFrame->setObjectName(QStringLiteral("RootFrame"));
        rootFrame->NavigationFailed += platform::handler(this, &App::OnNavigationFailed);
        window->Content(rootFrame);
    }

    if (e.PrelaunchActivated)
        return;

    if (!rootFrame->Content())
        rootFrame->Navigate(&PageTypes::Login, e.Arguments);
    window->Activate();
}

void App::OnSuspending(QObject*, platform::SuspendingEventArgs& e)
{
    // Orvel keeps no state between runs, so there is nothing to save.
    auto deferral = e.SuspendingOperation().GetDeferral();
    deferral->Complete();
}

void App::OnNavigationFailed(QObject*, platform::NavigationFailedEventArgs& e)
{
    // A navigation without a page type is reported like any other failure rather than crashing here.
    const QString name = e.SourcePageType ? e.SourcePageType->FullName() : QStringLiteral("(none)");
    throw platform::Error(QStringLiteral("Failed to load Page ") + name, e.Exception);
}

Orvel_Code_2_5_XamlTypeInfo::XamlTypeInfoProvider& App::Provider()
{
    if (!_provider)
        _provider = std::make_unique<Orvel_Code_2_5_XamlTypeInfo::XamlTypeInfoProvider>();
    return *_provider;
}

platform::IXamlType* App::GetXamlType(platform::Type type)
{
    return Provider().GetXamlTypeByType(type);
}

platform::IXamlType* App::GetXamlType(const QString& fullName)
{
    return Provider().GetXamlTypeByName(fullName);
}

std::vector<platform::XmlnsDefinition> App::GetXmlnsDefinitions()
{
    return {};
}

} // namespace Orvel_2_5
