// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/io/Uri.h"

#include <QObject>
#include <QString>

namespace platform {

// Loads page markup: Qt Designer .ui files compiled into the program's resources, addressed as
// "ms-appx:///Name.xaml" (resource ":/ms-appx/Name.xaml"). Elements are created as the platform's
// own controls (Button, TextBlock, Image, ScrollViewer, RichEditBox) by their class name.
class MarkupLoader {
public:
    // The Qt resource path behind an "ms-appx:///" address; raises ArgumentError for other schemes.
    static QString resourcePath(const Uri& address);

    // Builds the markup into component (a QWidget), then hands every element that carries a
    // connection number (dynamic property "connectionId") to the component's
    // IComponentConnector::Connect, in ascending number order, before returning.
    // Raises IOError for missing markup, Error for malformed markup or a repeated number, and
    // lets Connect's errors through.
    static void load(QObject* component, const Uri& address);
};

} // namespace platform
