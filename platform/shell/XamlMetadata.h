// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell/TypeInfo.h"

#include <QObject>
#include <QString>

#include <vector>

namespace platform {

class IXamlType;

// A member entry of a markup type: what a member lookup of the registry yields (this application
// declares none).
class IXamlMember {
public:
    virtual ~IXamlMember() = default;
};

// A type entry of the markup metadata: how the platform learns about and creates a type.
class IXamlType {
public:
    virtual ~IXamlType() = default;
    virtual QString FullName() const = 0;
    virtual Type UnderlyingType() const = 0;
    virtual IXamlType* BaseType() const = 0;
    // True for the application's own types.
    virtual bool IsLocalType() const = 0;
    // True when ActivateInstance can create the type.
    virtual bool IsConstructible() const = 0;
    // Creates an instance with the parameterless constructor; the caller owns it.
    virtual QObject* ActivateInstance() const = 0;
};

// A markup namespace definition (none are used).
struct XmlnsDefinition {
    QString XmlNamespace;
    QString Namespace;
};

// Implemented by the application object: answers the frame's and the markup loader's questions
// about the application's types.
class IXamlMetadataProvider {
public:
    virtual ~IXamlMetadataProvider() = default;
    virtual IXamlType* GetXamlType(Type type) = 0;
    virtual IXamlType* GetXamlType(const QString& fullName) = 0;
    virtual std::vector<XmlnsDefinition> GetXmlnsDefinitions() = 0;
};

} // namespace platform
