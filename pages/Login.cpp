// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/Login.h"

#include "pages/PageNavigation.h"

#include "platform/shell/Application.h"

namespace Orvel_2_5 {

// Builds the page from its markup and leads on to the main menu when SkipButtonLogin is clicked.
// The constructor starts the load, Connect() stores each element under its number and subscribes
// its handler, and _contentLoaded keeps the load from running twice.
Login::Login()
{
    InitializeComponent();
}

void Login::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set ahead of the load, so a nested call finds it already true.
    _contentLoaded = true;
    platform::Application::LoadComponent(this, platform::Uri(QStringLiteral("ms-appx:///Login1.xaml")));
}

void Login::Connect(int connectionId, QObject* target)
{
    using namespace platform;
    switch (connectionId) {
    case 1:
        textBlock = cast<TextBlock>(target);
        textBlock->SelectionChanged += handler(this, &Login::textBlock_SelectionChanged);
        break;
    case 2:
        textBlock_Copy = cast<TextBlock>(target);
        textBlock_Copy->SelectionChanged += handler(this, &Login::textBlock_Copy_SelectionChanged);
        break;
    case 3:
        textBlock_Copy1 = cast<TextBlock>(target);
        // Shares the handler of textBlock_Copy, so a change to that handler affects both blocks.
        textBlock_Copy1->SelectionChanged += handler(this, &Login::textBlock_Copy_SelectionChanged);
        break;
    case 4:
        // Only stored: no click handler is attached here.
        button_Copy = cast<Button>(target);
        break;
    case 5:
        SkipButtonLogin = cast<Button>(target);
        SkipButtonLogin->Click += handler(this, &Login::SkipButtonLogin_Click);
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

platform::IComponentConnector* Login::GetBindingConnector(int, QObject*)
{
    return nullptr;
}

void Login::textBlock_SelectionChanged(QObject*, platform::RoutedEventArgs&)
{
}

void Login::textBlock_Copy_SelectionChanged(QObject*, platform::RoutedEventArgs&)
{
}

void Login::SkipButtonLogin_Click(QObject*, platform::RoutedEventArgs&)
{
    // Passes this page to the navigation, with no other step before it.
    ShowMainMenu(this);
}

} // namespace Orvel_2_5
