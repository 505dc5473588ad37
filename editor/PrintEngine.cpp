// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/PrintEngine.h"

#include "editor/PrintModuleEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace Orvel_2_5 {

QString PrintEngine::modulePath()
{
    const QString named = qEnvironmentVariable("ORVEL_PRINT_MODULE");
    if (!named.isEmpty())
        return named;
    const QString fileName = QString::fromLatin1(printModuleFileName);
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString installed = QDir::cleanPath(programFolder.filePath(QStringLiteral("../lib/orvel/") + fileName));
    if (QFileInfo::exists(installed))
        return installed;
    return programFolder.filePath(fileName);
}

const PrintEngine* PrintEngine::open(QString* error)
{
    static const PrintEngine* engine = nullptr;
    if (engine)
        return engine;

    const QString path = modulePath();
    const auto fail = [&](const QString& why) -> const PrintEngine* {
        if (error)
            *error = QCoreApplication::translate("PrintEngine", "the print module '%1' cannot be loaded: %2").arg(path, why);
        return nullptr;
    };
    if (!QFileInfo::exists(path))
        return fail(QCoreApplication::translate("PrintEngine", "it is not installed"));
    // Never closed: Qt's print support keeps state (its print system plugin) once loaded.
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return fail(QString::fromLocal8Bit(::dlerror()));
    const auto* entry = static_cast<const PrintModuleEntry*>(::dlsym(module, printModuleSymbol));
    if (!entry) {
        ::dlclose(module);
        return fail(QCoreApplication::translate("PrintEngine", "it is not the print module"));
    }
    if (entry->layout != printModuleLayout) {
        ::dlclose(module);
        return fail(QCoreApplication::translate("PrintEngine", "it belongs to another build of the program"));
    }
    engine = new PrintEngine(entry);
    return engine;
}

QDialog* PrintEngine::newPrintDialog(const QString& docName, QWidget* parent) const
{
    return entry_->newPrintDialog(docName, parent);
}

void PrintEngine::printWith(QDialog* dialog, const QTextDocument& document) const
{
    entry_->printWith(dialog, document);
}

bool PrintEngine::writePdf(const QTextDocument& document, const QString& path, QString* error) const
{
    return entry_->writePdf(document, path, error);
}

} // namespace Orvel_2_5
