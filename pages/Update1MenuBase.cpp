// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/Update1MenuBase.h"

#include "pages/PageNavigation.h"

#include "platform/shell/Application.h"
#include "platform/io/Launcher.h"

namespace Orvel_2_5 {

// The load runs during construction, before the page can be navigated to.
Update1MenuBase::Update1MenuBase()
{
    InitializeComponent();
}

void Update1MenuBase::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set ahead of the load, so that a nested call returns without loading again.
    _contentLoaded = true;
    platform::Application::LoadComponent(this, platform::Uri(QStringLiteral("ms-appx:///UpdateMenu.xaml")));
}

// Ties the loaded controls to their fields by number and attaches the click handlers. The
// numbering is this page's own: 1 is NewFile1 here, but a ScrollViewer on the main and settings
// menus.
void Update1MenuBase::Connect(int connectionId, QObject* target)
{
    using namespace platform;
    switch (connectionId) {
    case 1:
        NewFile1 = cast<Button>(target);
        NewFile1->Click += handler(this, &Update1MenuBase::NewFile1_Click);
        break;
    case 2:
        SettingsButton = cast<Button>(target);
        break;
    case 3:
        textBlock = cast<TextBlock>(target);
        break;
    case 4:
        textBlock1 = cast<TextBlock>(target);
        break;
    case 5:
        AboutORVEL = cast<Button>(target);
        AboutORVEL->Click += handler(this, &Update1MenuBase::AboutORVEL_Click);
        break;
    case 6:
        GithubButton = cast<Button>(target);
        GithubButton->Click += handler(this, &Update1MenuBase::GithubButton_Click);
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

platform::IComponentConnector* Update1MenuBase::GetBindingConnector(int, QObject*)
{
    return nullptr;
}

QString Update1MenuBase::projectWebAddress()
{
    // The address is a macro that must expand to a string literal when this is compiled, because
    // QStringLiteral accepts nothing else.
    return QStringLiteral(ORVEL_PROJECT_URL);
}

void Update1MenuBase::NewFile1_Click(QObject*, platform::RoutedEventArgs&)
{
    ShowMainMenu(this);
}

void Update1MenuBase::AboutORVEL_Click(QObject*, platform::RoutedEventArgs&)
{
    ShowAboutPage(this);
}

// Arguments come by value, since the coroutine may outlast the click that started it.
platform::FireAndForget Update1MenuBase::GithubButton_Click(QObject*, platform::RoutedEventArgs)
{
    // Touches nothing of the page after the wait: the page may be gone by then.
    platform::Uri address(projectWebAddress());
    // The result is dropped, so a launch that returns false leaves the page as it was, with no
    // message.
    const bool launched = co_await platform::Launcher::LaunchUriAsync(address);
    (void)launched;
}

} // namespace Orvel_2_5
