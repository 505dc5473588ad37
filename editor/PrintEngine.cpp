// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/PrintEngine.h"

#include "editor/PrintModuleEntry.h"
#include "platform/io/ProgramModule.h"

#include <QCoreApplication>

namespace Orvel_2_5 {

// Opens the print module once and forwards each print call to the table of functions it exports.
// open() finds the file through modulePath() and wraps the table in a PrintEngine, whose members
// pass their arguments on unchanged. The constructor is private and runs only with a table that
// was found, so entry_ is not tested before a call.
QString PrintEngine::modulePath()
{
    return platform::programModulePath("ORVEL_PRINT_MODULE", printModuleFileName);
}

const PrintEngine* PrintEngine::open(QString* error)
{
    static const PrintEngine* engine = nullptr;
    if (engine)
        return engine;

    const QString path = modulePath();
    platform::ModuleFailure failure {};
    QString why;
    const auto* entry = platform::openProgramModule<PrintModuleEntry>(path, printModuleSymbol, printModuleLayout, failure, why);
    if (!entry) {
        // These three failures get a text of their own; for another one, why keeps what
        // openProgramModule left in it.
        if (failure == platform::ModuleFailure::Missing)
            why = QCoreApplication::translate("PrintEngine", "it is not installed");
        else if (failure == platform::ModuleFailure::NotOurs)
            why = QCoreApplication::translate("PrintEngine", "it is not the print module");
        else if (failure == platform::ModuleFailure::OtherBuild)
            why = QCoreApplication::translate("PrintEngine", "it belongs to another build of the program");
        if (error)
            *error = QCoreApplication::translate("PrintEngine", "the print module '%1' cannot be loaded: %2").arg(path, why);
        return nullptr;
    }
    // Not deleted anywhere, so the pointers handed out stay valid until the process ends.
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
