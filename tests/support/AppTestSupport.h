// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/App.h"

#include "pages/AboutOrvel2.h"
#include "pages/Login.h"
#include "pages/MainOrv1Menu.h"
#include "pages/MainSettings1Menu.h"
#include "pages/Update1MenuBase.h"
#include "pages/types/PageTypes.h"

#include "platform/shell/Page.h"
#include "platform/shell/XamlMetadata.h"

#include "support/TestTypeEntry.h"

#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace app_testing {

// One page shown by the root frame: its type and the parameter the navigation carried.
struct Navigation {
    platform::Type type;
    QVariant parameter;
};

// Every navigation that reached a page of a RecordingApp, oldest first.
inline std::vector<Navigation>& navigations()
{
    static std::vector<Navigation> log;
    return log;
}

// The real page, recording how it was shown.
template <class P>
class Recorded : public P {
protected:
    void OnNavigatedTo(platform::NavigationEventArgs& e) override
    {
        P::OnNavigatedTo(e);
        navigations().push_back({ e.SourcePageType, e.Parameter });
    }
};

// Stands in for the editor page, which is built elsewhere: an empty page that records its showing.
class StandInTypePage : public platform::Page {
protected:
    void OnNavigatedTo(platform::NavigationEventArgs& e) override { navigations().push_back({ e.SourcePageType, e.Parameter }); }
};

using testing_support::TestTypeEntry;

// The application object with its real launch, suspension and failure handling, whose frame
// creates recording versions of the real menu pages and a stand-in for the editor.
class RecordingApp : public Orvel_2_5::App {
public:
    using App::GetXamlType;

    RecordingApp()
    {
        using namespace Orvel_2_5;
        navigations().clear();
        replace(&PageTypes::Login, [] { return new Recorded<Login>; });
        replace(&PageTypes::MainOrv1Menu, [] { return new Recorded<MainOrv1Menu>; });
        replace(&PageTypes::MainSettings1Menu, [] { return new Recorded<MainSettings1Menu>; });
        replace(&PageTypes::Update1MenuBase, [] { return new Recorded<Update1MenuBase>; });
        replace(&PageTypes::AboutOrvel2, [] { return new Recorded<AboutOrvel2>; });
        replace(&PageTypes::TypePage, [] { return new StandInTypePage; });
    }

    // Makes the frame create the type with make (which may throw, as a page that cannot load does).
    void replace(platform::Type type, std::function<QObject*()> make)
    {
        entries_[type] = std::make_unique<TestTypeEntry>(type, std::move(make), App::GetXamlType(QStringLiteral("Windows.UI.Xaml.Controls.Page")));
    }

    platform::IXamlType* GetXamlType(platform::Type type) override
    {
        auto it = entries_.find(type);
        return it != entries_.end() ? it->second.get() : App::GetXamlType(type);
    }

private:
    std::map<platform::Type, std::unique_ptr<TestTypeEntry>> entries_;
};

} // namespace app_testing
