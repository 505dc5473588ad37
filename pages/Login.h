// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/types/PageTypes.h"

#include "platform/controls/Button.h"
#include "platform/shell/Page.h"
#include "platform/controls/TextBlock.h"

namespace Orvel_2_5 {

// The first page shown. It signs nobody in: its one working control leads on to the main menu.
class Login : public platform::Page, public platform::IComponentConnector, public platform::IComponentConnector2 {
    Q_OBJECT
public:
    static constexpr const platform::TypeInfo& staticType = PageTypes::Login;

    Login();

    // Loads "ms-appx:///Login1.xaml" the first time it is called; later calls do nothing.
    void InitializeComponent();
    void Connect(int connectionId, QObject* target) override;
    platform::IComponentConnector* GetBindingConnector(int connectionId, QObject* target) override;

private:
    void textBlock_SelectionChanged(QObject* sender, platform::RoutedEventArgs& e);
    void textBlock_Copy_SelectionChanged(QObject* sender, platform::RoutedEventArgs& e);
    void SkipButtonLogin_Click(QObject* sender, platform::RoutedEventArgs& e);

    platform::TextBlock* textBlock = nullptr;
    platform::TextBlock* textBlock_Copy = nullptr;
    platform::TextBlock* textBlock_Copy1 = nullptr;
    platform::Button* button_Copy = nullptr;
    platform::Button* SkipButtonLogin = nullptr;
    bool _contentLoaded = false;
};

} // namespace Orvel_2_5
