#pragma once

#include "XamlMetadata.h"

#include <QObject>

#include <functional>
#include <utility>

namespace testing_support {

// A registry entry that creates its object with a function the test gives (which may throw, as a
// failing page constructor does); constructible exactly when there is such a function.
class TestTypeEntry : public platform::IXamlType {
public:
    TestTypeEntry(platform::Type type, std::function<QObject*()> make, platform::IXamlType* base = nullptr)
        : m_type(type)
        , m_base(base)
        , m_make(std::move(make))
    {
    }

    QString FullName() const override { return m_type->FullName(); }
    platform::Type UnderlyingType() const override { return m_type; }
    platform::IXamlType* BaseType() const override { return m_base; }
    bool IsLocalType() const override { return true; }
    bool IsConstructible() const override { return bool(m_make); }
    QObject* ActivateInstance() const override { return m_make(); }
    platform::IXamlMember* GetMember(const QString&) const override { return nullptr; }

private:
    platform::Type m_type;
    platform::IXamlType* m_base;
    std::function<QObject*()> m_make;
};

} // namespace testing_support
