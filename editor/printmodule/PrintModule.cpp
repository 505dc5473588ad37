// SPDX-License-Identifier: GPL-3.0-or-later
// Printing as a module the program opens the first time it prints or exports a PDF, so that Qt's
// print support (and the print system's libraries it brings) is not loaded at every start. It
// exports its table alone.
#include "editor/PrintModuleEntry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>
#include <QTextDocument>

namespace {

// Made before the dialog that is handed its printer, and gone after it.
struct PrinterHolder {
    QPrinter owned { QPrinter::HighResolution };
};

// The print dialog, owning the printer it sets up.
class OwningPrintDialog final : private PrinterHolder, public QPrintDialog {
public:
    OwningPrintDialog(const QString& docName, QWidget* parent)
        : QPrintDialog(&owned, parent)
    {
        owned.setDocName(docName);
    }
};

QDialog* newPrintDialog(const QString& docName, QWidget* parent)
{
    return new OwningPrintDialog(docName, parent);
}

void printWith(QDialog* dialog, const QTextDocument& document)
{
    if (auto* print = qobject_cast<QPrintDialog*>(dialog))
        document.print(print->printer());
}

bool writePdf(const QTextDocument& document, const QString& path, QString* error)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(QFileInfo(path).completeBaseName());
    printer.setCreator(QStringLiteral("Orvel"));
    // QPrinter says nothing of a file it cannot open: it is tried first.
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QCoreApplication::translate("DocumentPrint", "Could not write %1: %2").arg(path, file.errorString());
            return false;
        }
    }
    document.print(&printer);
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
        if (error)
            *error = QCoreApplication::translate("DocumentPrint", "Could not write %1").arg(path);
        QFile::remove(path);
        return false;
    }
    return true;
}

} // namespace

extern "C" __attribute__((visibility("default"))) const Orvel_2_5::PrintModuleEntry orvel_print_module_entry {
    Orvel_2_5::printModuleLayout,
    &newPrintDialog,
    &printWith,
    &writePdf,
};
