#include "XamlSystemBaseType.h"

#include "Error.h"

namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo {

XamlSystemBaseType::XamlSystemBaseType(QString fullName, platform::Type type)
    : m_fullName(std::move(fullName))
    , m_type(type)
{
}

QObject* XamlSystemBaseType::ActivateInstance() const
{
    throw platform::Error(QStringLiteral("%1 cannot be created by the application").arg(m_fullName));
}

} // namespace Orvel_2_5::Orvel_Code_2_5_XamlTypeInfo
