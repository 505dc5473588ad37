#pragma once

#include "Application.h"
#include "XamlMetadata.h"

#include <functional>
#include <map>
#include <memory>

namespace platform_testing {

// A registry entry that creates its object with a function the test gives.
class TestTypeEntry : public platform::IXamlType {
public:
    TestTypeEntry(platform::Type type, std::function<QObject*()> make)
        : m_type(type)
        , m_make(std::move(make))
    {
    }

    QString FullName() const override { return m_type->FullName(); }
    platform::Type UnderlyingType() const override { return m_type; }
    platform::IXamlType* BaseType() const override { return nullptr; }
    bool IsLocalType() const override { return true; }
    bool IsConstructible() const override { return bool(m_make); }
    QObject* ActivateInstance() const override { return m_make(); }
    platform::IXamlMember* GetMember(const QString&) const override { return nullptr; }

private:
    platform::Type m_type;
    std::function<QObject*()> m_make;
};

// An application object of the platform layer alone, whose page types are the ones a test adds.
class TestApplication : public platform::Application, public platform::IXamlMetadataProvider {
public:
    TestApplication() = default;

    // Registers a type that make creates (make may throw, as a failing page constructor does).
    void add(platform::Type type, std::function<QObject*()> make)
    {
        m_entries[type] = std::make_unique<TestTypeEntry>(type, std::move(make));
    }

    platform::IXamlType* GetXamlType(platform::Type type) override
    {
        auto it = m_entries.find(type);
        return it == m_entries.end() ? nullptr : it->second.get();
    }
    platform::IXamlType* GetXamlType(const QString& fullName) override
    {
        for (const auto& [type, entry] : m_entries) {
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
    std::map<platform::Type, std::unique_ptr<TestTypeEntry>> m_entries;
};

} // namespace platform_testing
