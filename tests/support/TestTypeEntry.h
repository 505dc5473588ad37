// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell/XamlMetadata.h"

#include <QObject>

#include <functional>
#include <utility>

namespace testing_support {

// A registry entry that creates its object with a function the test gives (which may throw, as a
// failing page constructor does); constructible exactly when there is such a function.
class TestTypeEntry : public platform::IXamlType {
public:
    TestTypeEntry(platform::Type type, std::function<QObject*()> make, platform::IXamlType* base = nullptr)
        : type_(type)
        , base_(base)
        , make_(std::move(make))
    {
    }

    QString FullName() const override { return type_->FullName(); }
    platform::Type UnderlyingType() const override { return type_; }
    platform::IXamlType* BaseType() const override { return base_; }
    bool IsLocalType() const override { return true; }
    bool IsConstructible() const override { return bool(make_); }
    QObject* ActivateInstance() const override { return make_(); }

private:
    platform::Type type_;
    platform::IXamlType* base_;
    std::function<QObject*()> make_;
};

} // namespace testing_support
