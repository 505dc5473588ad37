// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell/TypeInfo.h"

#include <QString>
#include <QVariant>

namespace platform {

// Arguments of Page.OnNavigatedTo: the page type and the parameter given to Frame::Navigate.
struct NavigationEventArgs {
    Type SourcePageType = nullptr;
    QVariant Parameter;
};

// Arguments of Frame.NavigationFailed.
struct NavigationFailedEventArgs {
    Type SourcePageType = nullptr;
    QString Exception; // message of the error that stopped the page from loading
    bool Handled = false;
};

} // namespace platform
