#include "XamlUserType.h"

#include "Error.h"

namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo {

XamlUserType::XamlUserType(QString fullName, platform::Type type, platform::IXamlType* baseType, Activator activator)
    : m_fullName(std::move(fullName))
    , m_type(type)
    , m_baseType(baseType)
    , m_activator(std::move(activator))
{
}

QObject* XamlUserType::ActivateInstance() const
{
    if (!m_activator)
        throw platform::Error(QStringLiteral("%1 has no constructor").arg(m_fullName));
    return m_activator();
}

} // namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo
