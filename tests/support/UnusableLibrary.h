// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <dlfcn.h>

namespace testing_support {

// A library the program cannot use, for the tests of what it does when a library it opens at
// first use is not there or not its own. kind is "garbage.so" (a file in dir that is no shared
// object, written here), "<qt>" (Qt's own core library, a real one of another kind) or any other
// name, a path in dir that is not there. Empty when the file could not be made or found.
inline QString unusableLibraryPath(const QTemporaryDir& dir, const QString& kind)
{
    if (kind == QLatin1String("<qt>")) {
        Dl_info info {};
        if (::dladdr(reinterpret_cast<void*>(&qVersion), &info) == 0 || !info.dli_fname)
            return QString();
        return QFile::decodeName(info.dli_fname);
    }
    const QString path = dir.filePath(kind);
    if (kind == QLatin1String("garbage.so")) {
        QFile garbage(path);
        if (!garbage.open(QIODevice::WriteOnly) || garbage.write("not a shared object\n") < 0)
            return QString();
    }
    return path;
}

} // namespace testing_support
