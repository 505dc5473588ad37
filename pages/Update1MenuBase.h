// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/types/PageTypes.h"

#include "platform/controls/Button.h"
#include "platform/errors/FireAndForget.h"
#include "platform/shell/Page.h"
#include "platform/controls/TextBlock.h"

namespace Orvel_2_5 {

// The update page. It checks for nothing; its one action opens the project's web page.
class Update1MenuBase : public platform::Page, public platform::IComponentConnector, public platform::IComponentConnector2 {
    Q_OBJECT
public:
    static constexpr const platform::TypeInfo& staticType = PageTypes::Update1MenuBase;

    Update1MenuBase();

    // Loads "ms-appx:///UpdateMenu.xaml" the first time it is called; later calls do nothing.
    void InitializeComponent();
    void Connect(int connectionId, QObject* target) override;
    platform::IComponentConnector* GetBindingConnector(int connectionId, QObject* target) override;

    // The project's public source page, opened by GithubButton.
    static QString projectWebAddress();

private:
    void NewFile1_Click(QObject* sender, platform::RoutedEventArgs& e);
    void AboutORVEL_Click(QObject* sender, platform::RoutedEventArgs& e);
    platform::FireAndForget GithubButton_Click(QObject* sender, platform::RoutedEventArgs e);

    platform::Button* NewFile1 = nullptr;
    platform::Button* SettingsButton = nullptr;
    platform::TextBlock* textBlock = nullptr;
    platform::TextBlock* textBlock1 = nullptr;
    platform::Button* AboutORVEL = nullptr;
    platform::Button* GithubButton = nullptr;
    bool _contentLoaded = false;
};

} // namespace Orvel_2_5
