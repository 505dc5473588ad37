// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProductIdentity.h"

#include "platform/shell/InstanceChannel.h"

#include <unistd.h>

#include <QCoreApplication>

namespace Orvel_2_5 {

// Puts together the fixed description the platform is started with, including the socket name,
// which is read from the environment at each call.
QString instanceSocketName()
{
    const QString configured = qEnvironmentVariable("ORVEL_INSTANCE_SOCKET");
    if (!configured.isEmpty())
        return configured;
    // The user id keeps users apart: id 1000 gets "orvel-2.5-1000.socket". A variable set to
    // nothing also ends here.
    return platform::InstanceChannel::inRuntimeFolder(QStringLiteral("orvel-2.5-%1.socket").arg(getuid()));
}

platform::ApplicationIdentity productIdentity()
{
    // The unreachable message is only marked for translation, so it is still English and holds its
    // %1.
    return {
        .name = QStringLiteral("Orvel"),
        .displayName = QStringLiteral("Orvel 2.5"),
        .version = QStringLiteral("2.5"),
        .desktopFileName = QStringLiteral("orvel"),
        .commandName = QStringLiteral("orvel"),
        .iconPath = QStringLiteral(":/pictures/window/orvel"),
        .instanceSocket = instanceSocketName(),
        .unreachableMessage = QString::fromUtf8(QT_TRANSLATE_NOOP("ApplicationIdentity", "Other launches of Orvel cannot reach this one: %1")),
    };
}

} // namespace Orvel_2_5
