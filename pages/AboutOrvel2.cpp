// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/AboutOrvel2.h"

#include "pages/PageNavigation.h"

#include "platform/shell/Application.h"

namespace Orvel_2_5 {

// Loads the page's markup on construction and ties its elements to the class.
// InitializeComponent() asks for the load, and Connect() receives elements by number, stores each
// in its field and subscribes the click and selection handlers. The click handlers for NewFile1
// and SettingsButton then hand this page to the navigation functions.
AboutOrvel2::AboutOrvel2()
{
    InitializeComponent();
}

void AboutOrvel2::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set before the load, so that a call made while loading is under way returns at once instead
    // of loading again.
    _contentLoaded = true;
    platform::Application::LoadComponent(this, platform::Uri(QStringLiteral("ms-appx:///AboutPage.xaml")));
}

void AboutOrvel2::Connect(int connectionId, QObject* target)
{
    using namespace platform;
    // The number alone decides which field a target goes to, so these cases must be renumbered
    // together with the caller's ids. An unknown id is ignored.
    switch (connectionId) {
    case 1:
        Scrollpage = cast<ScrollViewer>(target);
        break;
    case 2:
        NewFile1 = cast<Button>(target);
        NewFile1->Click += handler(this, &AboutOrvel2::NewFile1_Click);
        break;
    case 3:
        SettingsButton = cast<Button>(target);
        SettingsButton->Click += handler(this, &AboutOrvel2::SettingsButton_Click);
        break;
    case 4:
        AboutButton1 = cast<Button>(target);
        AboutButton1->Click += handler(this, &AboutOrvel2::SettingsButton_Copy_Click);
        break;
    case 5:
        Release = cast<TextBlock>(target);
        break;
    case 6:
        News = cast<TextBlock>(target);
        break;
    case 7:
        vide1 = cast<TextBlock>(target);
        break;
    case 8:
        textBlock2_Copy = cast<TextBlock>(target);
        break;
    case 9:
        vide2 = cast<TextBlock>(target);
        break;
    case 10:
        textBlock2_Copy1 = cast<TextBlock>(target);
        textBlock2_Copy1->SelectionChanged += handler(this, &AboutOrvel2::textBlock2_Copy1_SelectionChanged);
        break;
    default:
        break;
    }
    // Set for any id, even an unknown one, so InitializeComponent() does nothing once an element
    // has been connected.
    _contentLoaded = true;
}

platform::IComponentConnector* AboutOrvel2::GetBindingConnector(int, QObject*)
{
    // No id has a connector of its own on this page.
    return nullptr;
}

void AboutOrvel2::NewFile1_Click(QObject*, platform::RoutedEventArgs&)
{
    ShowMainMenu(this);
}

// On this page the settings button leads to the update page.
void AboutOrvel2::SettingsButton_Click(QObject*, platform::RoutedEventArgs&)
{
    ShowUpdatePage(this);
}

void AboutOrvel2::SettingsButton_Copy_Click(QObject*, platform::RoutedEventArgs&)
{
}

void AboutOrvel2::textBlock2_Copy1_SelectionChanged(QObject*, platform::RoutedEventArgs&)
{
}

} // namespace Orvel_2_5
