// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QDialog;
class QTextDocument;
class QWidget;

namespace Orvel_2_5 {

struct PrintModuleEntry;

// Printing, opened from its module (liborvel-print.so) the first time a document is printed or
// exported as PDF, so that a start of the program loads none of Qt's print support. The module is
// looked for in lib/orvel beside the program's bin folder, then beside the program;
// ORVEL_PRINT_MODULE names another file instead.
class PrintEngine {
public:
    // The module, opened on the first call and kept for the life of the process; null when it
    // cannot be opened, with one line saying which file and why in error. A failed open is tried
    // again on the next call. For the UI thread.
    static const PrintEngine* open(QString* error);
    // The file open() opens.
    static QString modulePath();

    // A new print dialog (not shown yet) for a document named docName, child of parent, holding
    // the printer the user chooses in it.
    QDialog* newPrintDialog(const QString& docName, QWidget* parent) const;
    // Prints document on the printer of a dialog from newPrintDialog.
    void printWith(QDialog* dialog, const QTextDocument& document) const;
    // Writes document as a PDF file at path; false, with the reason in error, when the file
    // cannot be written, and no file is left behind then.
    bool writePdf(const QTextDocument& document, const QString& path, QString* error) const;

private:
    explicit PrintEngine(const PrintModuleEntry* entry)
        : entry_(entry)
    {
    }

    const PrintModuleEntry* entry_;
};

} // namespace Orvel_2_5
