// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

namespace platform {

// Where one of this program's modules is: the path in the environment variable when it is set,
// else lib/orvel of the installed tree, else beside the program (a build tree).
inline QString programModulePath(const char* variable, const char* fileName)
{
    const QString named = qEnvironmentVariable(variable);
    if (!named.isEmpty())
        return named;
    const QString file = QString::fromLatin1(fileName);
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString installed = QDir::cleanPath(programFolder.filePath(QStringLiteral("../lib/orvel/") + file));
    if (QFileInfo::exists(installed))
        return installed;
    return programFolder.filePath(file);
}

// Why a module of this program could not be opened.
enum class ModuleFailure {
    Missing,     // no file at its path
    NotLoadable, // the loader refused it; its words are in the detail
    NotOurs,     // no entry table under the module's symbol
    OtherBuild,  // an entry table of another layout
};

// Opens the module at path and gives its entry table, whose first member is its layout. A module
// opened is never closed: what it loads stays for the life of the process. Null when it cannot be
// opened, with why in failure (and the loader's words in detail); nothing of it stays loaded then.
template <class Entry>
const Entry* openProgramModule(const QString& path, const char* symbol, int layout, ModuleFailure& failure, QString& detail)
{
    if (!QFileInfo::exists(path)) {
        failure = ModuleFailure::Missing;
        return nullptr;
    }
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        failure = ModuleFailure::NotLoadable;
        detail = QString::fromLocal8Bit(::dlerror());
        return nullptr;
    }
    const auto* entry = static_cast<const Entry*>(::dlsym(module, symbol));
    if (!entry || entry->layout != layout) {
        failure = entry ? ModuleFailure::OtherBuild : ModuleFailure::NotOurs;
        ::dlclose(module);
        return nullptr;
    }
    return entry;
}

} // namespace platform
