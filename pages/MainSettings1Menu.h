// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/types/PageTypes.h"

#include "platform/controls/Button.h"
#include "platform/shell/Page.h"
#include "platform/controls/ScrollViewer.h"
#include "platform/controls/TextBlock.h"

namespace Orvel_2_5 {

// The settings page: back to the main menu, on to the update and about pages. Orvel keeps no
// settings, so there is nothing here to change.
class MainSettings1Menu : public platform::Page, public platform::IComponentConnector, public platform::IComponentConnector2 {
    Q_OBJECT
public:
    static constexpr const platform::TypeInfo& staticType = PageTypes::MainSettings1Menu;

    MainSettings1Menu();

    // Loads "ms-appx:///SettingsMenu1.xaml" the first time it is called; later calls do nothing.
    void InitializeComponent();
    void Connect(int connectionId, QObject* target) override;
    platform::IComponentConnector* GetBindingConnector(int connectionId, QObject* target) override;

private:
    void NewFile1_Click(QObject* sender, platform::RoutedEventArgs& e);
    void UpdateButton_Click(QObject* sender, platform::RoutedEventArgs& e);
    void AboutORVEL_Click(QObject* sender, platform::RoutedEventArgs& e);
    void Release_SelectionChanged(QObject* sender, platform::RoutedEventArgs& e);

    platform::ScrollViewer* Scrollpage = nullptr;
    platform::Button* NewFile1 = nullptr;
    platform::Button* UpdateButton = nullptr;
    platform::Button* AboutORVEL = nullptr;
    platform::TextBlock* Release = nullptr;
    platform::TextBlock* News = nullptr;
    platform::TextBlock* vide1 = nullptr;
    platform::TextBlock* textBlock2_Copy = nullptr;
    bool _contentLoaded = false;
};

} // namespace Orvel_2_5
