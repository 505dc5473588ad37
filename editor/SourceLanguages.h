// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "highlight/Highlight.h"

#include <QFuture>
#include <QString>
#include <QStringView>

#include <memory>

namespace Orvel_2_5 {

// Which of the desktop's language definitions colours a document, and the definitions compiled
// once for every editor of the program.
class SourceLanguages {
public:
    // The language id for a document kept in fileName (a name or a path) whose first line is
    // firstLine: the definitions' globs, a few file types of ours they lack (VBScript takes
    // vbnet, the nearest), else the first line ("#!/usr/bin/env python3"). Empty for a new
    // document (no name) and for plain text.
    static QString idFor(const QString& fileName, QStringView firstLine);
    // The compiled language for such a document, looked up and compiled off the UI thread; null
    // when there is none or it cannot be used.
    static QFuture<std::shared_ptr<const highlight::Language>> forFile(const QString& fileName, const QString& firstLine);
    // Whether documents get colours at all (they do unless switched off); forFile gives null while off.
    static void setColoursShown(bool shown);
};

} // namespace Orvel_2_5
