#include "TypePage.h"

#include "Application.h"

namespace Orvel_2_5 {

TypePage::TypePage()
{
    InitializeComponent();
}

void TypePage::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    platform::Application::LoadComponent(this, platform::Uri(QStringLiteral("ms-appx:///TypePage.xaml")),
                                         platform::ComponentResourceLocation::Application);
}

void TypePage::Connect(int, QObject*)
{
    _contentLoaded = true;
}

platform::IComponentConnector* TypePage::GetBindingConnector(int, QObject*)
{
    return nullptr;
}

} // namespace Orvel_2_5
