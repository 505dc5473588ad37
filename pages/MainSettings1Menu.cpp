// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/MainSettings1Menu.h"

#include "pages/PageNavigation.h"

#include "platform/shell/Application.h"

namespace Orvel_2_5 {

// Loading here means the page's controls are requested as soon as the page is created.
MainSettings1Menu::MainSettings1Menu()
{
    InitializeComponent();
}

void MainSettings1Menu::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set before the load, so a nested call cannot start a second one.
    _contentLoaded = true;
    platform::Application::LoadComponent(this, platform::Uri(QStringLiteral("ms-appx:///SettingsMenu1.xaml")));
}

// Binds each numbered element to its field and attaches its handler. The ids are this page's own:
// 3 is UpdateButton here but SettingsButton on the main menu, so numbers cannot be carried over
// between pages. Ids outside 1 to 8 are ignored.
void MainSettings1Menu::Connect(int connectionId, QObject* target)
{
    using namespace platform;
    switch (connectionId) {
    case 1:
        Scrollpage = cast<ScrollViewer>(target);
        break;
    case 2:
        NewFile1 = cast<Button>(target);
        NewFile1->Click += handler(this, &MainSettings1Menu::NewFile1_Click);
        break;
    case 3:
        UpdateButton = cast<Button>(target);
        UpdateButton->Click += handler(this, &MainSettings1Menu::UpdateButton_Click);
        break;
    case 4:
        AboutORVEL = cast<Button>(target);
        AboutORVEL->Click += handler(this, &MainSettings1Menu::AboutORVEL_Click);
        break;
    case 5:
        Release = cast<TextBlock>(target);
        Release->SelectionChanged += handler(this, &MainSettings1Menu::Release_SelectionChanged);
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
    default:
        break;
    }
    _contentLoaded = true;
}

platform::IComponentConnector* MainSettings1Menu::GetBindingConnector(int, QObject*)
{
    return nullptr;
}

// NewFile1 leads back to the main menu on this page, while the main menu's button of the same name
// opens TypePage.
void MainSettings1Menu::NewFile1_Click(QObject*, platform::RoutedEventArgs&)
{
    ShowMainMenu(this);
}

void MainSettings1Menu::UpdateButton_Click(QObject*, platform::RoutedEventArgs&)
{
    // The shared helper navigates the frame that hosts this page, so the update page takes this
    // page's place in the same tab.
    ShowUpdatePage(this);
}

void MainSettings1Menu::AboutORVEL_Click(QObject*, platform::RoutedEventArgs&)
{
    ShowAboutPage(this);
}

void MainSettings1Menu::Release_SelectionChanged(QObject*, platform::RoutedEventArgs&)
{
}

} // namespace Orvel_2_5
