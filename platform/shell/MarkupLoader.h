// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/io/Uri.h"

#include <QObject>
#include <QString>

namespace platform {

// Loads page markup addressed as "ms-appx:///Name.xaml". The markup (a Qt Designer form) is
// turned into code when the program is built (see CompiledMarkup), so loading parses nothing:
// it runs the page's builder. Elements are the platform's own controls (Button, TextBlock, Image,
// ScrollViewer, RichEditBox) and a few plain Qt widgets, by their class name in the markup.
class MarkupLoader {
public:
    // The address a page's compiled markup is registered under ("ms-appx:///Name.xaml", whatever
    // query or fragment follows); raises ArgumentError for other schemes.
    static QString markupAddress(const Uri& address);

    // Builds the markup into component (a QWidget), then hands every element that carries a
    // connection number (dynamic property "connectionId") to the component's
    // IComponentConnector::Connect, in ascending number order, before returning.
    // Raises InvalidCastError when component is no widget, ArgumentError for an address of
    // another scheme, IOError when the program holds no markup at the address, and lets
    // Connect's errors through. Malformed markup, a repeated number or an unknown class never
    // reach a run: they fail the build.
    static void load(QObject* component, const Uri& address);
};

} // namespace platform
