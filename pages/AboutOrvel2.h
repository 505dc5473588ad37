// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/types/PageTypes.h"

#include "platform/controls/Button.h"
#include "platform/shell/Page.h"
#include "platform/controls/ScrollViewer.h"
#include "platform/controls/TextBlock.h"

namespace Orvel_2_5 {

// The about page.
class AboutOrvel2 : public platform::Page, public platform::IComponentConnector, public platform::IComponentConnector2 {
    Q_OBJECT
public:
    // A reference to the shared entry in PageTypes, not a copy, so both names give the same
    // object.
    static constexpr const platform::TypeInfo& staticType = PageTypes::AboutOrvel2;

    // Calls InitializeComponent(), so the markup is requested while the page is being constructed.
    AboutOrvel2();

    // Loads "ms-appx:///AboutPage.xaml" the first time it is called; later calls do nothing.
    void InitializeComponent();
    // Fills the element pointers below, one id per call, and attaches their handlers.
    void Connect(int connectionId, QObject* target) override;
    platform::IComponentConnector* GetBindingConnector(int connectionId, QObject* target) override;

private:
    void NewFile1_Click(QObject* sender, platform::RoutedEventArgs& e);
    void SettingsButton_Click(QObject* sender, platform::RoutedEventArgs& e);
    // Subscribed to AboutButton1, despite its name.
    void SettingsButton_Copy_Click(QObject* sender, platform::RoutedEventArgs& e);
    void textBlock2_Copy1_SelectionChanged(QObject* sender, platform::RoutedEventArgs& e);

    // The element pointers are null until Connect() is given their ids, 1 to 10 in the order
    // declared here. The class never deletes them.
    platform::ScrollViewer* Scrollpage = nullptr;
    platform::Button* NewFile1 = nullptr;
    platform::Button* SettingsButton = nullptr;
    platform::Button* AboutButton1 = nullptr;
    platform::TextBlock* Release = nullptr;
    platform::TextBlock* News = nullptr;
    platform::TextBlock* vide1 = nullptr;
    platform::TextBlock* textBlock2_Copy = nullptr;
    platform::TextBlock* vide2 = nullptr;
    platform::TextBlock* textBlock2_Copy1 = nullptr;
    // Set by both InitializeComponent() and Connect(); once true, the markup is not loaded again.
    bool _contentLoaded = false;
};

} // namespace Orvel_2_5
