#pragma once

#include "types/PageTypes.h"

#include "Page.h"

namespace Orvel_2_5 {

// The editor page.
class TypePage : public platform::Page, public platform::IComponentConnector, public platform::IComponentConnector2 {
    Q_OBJECT
public:
    static constexpr const platform::TypeInfo& staticType = PageTypes::TypePage;

    TypePage();

    // Loads "ms-appx:///TypePage.xaml" the first time it is called; later calls do nothing.
    void InitializeComponent();
    void Connect(int connectionId, QObject* target) override;
    platform::IComponentConnector* GetBindingConnector(int connectionId, QObject* target) override;

private:
    bool _contentLoaded = false;
};

} // namespace Orvel_2_5
