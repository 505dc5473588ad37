// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// How the application names and shows itself. The platform names no product of its own: the
// program passes this in, and an empty field leaves that part of Qt's default alone.
struct ApplicationIdentity {
    QString name; // QCoreApplication's application name
    QString displayName; // the title of the window, of dialogs without one and of error boxes
    QString version;
    QString desktopFileName; // the desktop entry's name without ".desktop"
    QString commandName; // the prefix of errors written to standard error
    QString iconPath; // the window's icon, a resource path: a picture drawn at build time (see PictureIconEngine) or an image file
    QString instanceSocket; // where other launches hand theirs over
    QString unreachableMessage; // reported when other launches cannot reach this one; %1 is the cause. A source text of the
                               // ApplicationIdentity context, translated where it is reported; the catalogue is commandName's
};

} // namespace platform
