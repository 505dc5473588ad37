// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell/Application.h"
#include "platform/shell/XamlMetadata.h"

#include "support/TestTypeEntry.h"

#include <functional>
#include <map>
#include <memory>

namespace platform_testing {

using testing_support::TestTypeEntry;

// An application object of the platform layer alone, whose page types are the ones a test adds.
class TestApplication : public platform::Application, public platform::IXamlMetadataProvider {
public:
    // An application with no identity, or the one a test gives.
    explicit TestApplication(const platform::ApplicationIdentity& identity = {})
        : platform::Application(identity)
    {
    }

    // Registers a type that make creates (make may throw, as a failing page constructor does).
    void add(platform::Type type, std::function<QObject*()> make)
    {
        entries_[type] = std::make_unique<TestTypeEntry>(type, std::move(make));
    }

    platform::IXamlType* GetXamlType(platform::Type type) override
    {
        auto it = entries_.find(type);
        return it == entries_.end() ? nullptr : it->second.get();
    }
    platform::IXamlType* GetXamlType(const QString& fullName) override
    {
        for (const auto& [type, entry] : entries_) {
            if (type->FullName() == fullName)
                return entry.get();
        }
        return nullptr;
    }
    std::vector<platform::XmlnsDefinition> GetXmlnsDefinitions() override { return {}; }

    // Called for each launch, when set.
    std::function<void(platform::LaunchActivatedEventArgs&)> onLaunched;

protected:
    void OnLaunched(platform::LaunchActivatedEventArgs& args) override
    {
        if (onLaunched)
            onLaunched(args);
    }

private:
    std::map<platform::Type, std::unique_ptr<TestTypeEntry>> entries_;
};

} // namespace platform_testing
