// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

class QTextDocument;

namespace platform {
class FileSavePicker;
class RichEditBox;
}

namespace Orvel_2_5 {

// The editor's print commands: Print… through the desktop's print dialog, and Export as PDF…
// through a save dialog proposing the document's name with ".pdf" (DocumentPrint does the
// printing). Either stops quietly when the editor goes while its dialog is open.
class PrintCommands {
public:
    // Asks for a printer in the print dialog and prints editor's text there, named name; false
    // when the user cancels.
    static QCoro::Task<bool> printAsync(QPointer<platform::RichEditBox> editor, QString name);
    // The save dialog of the export for a document whose file (or the file it was imported
    // from) is path, or that is shown as name when it has none.
    static platform::FileSavePicker pdfPickerFor(const QString& path, const QString& name);
    // Asks for a file in pdfPickerFor's dialog and writes editor's text there as PDF; the path
    // written, or empty when the user cancels or the write fails (reported to the ErrorReporter).
    static QCoro::Task<QString> exportPdfAsync(QPointer<platform::RichEditBox> editor, QString path, QString name);
};

} // namespace Orvel_2_5
