// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/PrintCommands.h"

#include "editor/DocumentPrint.h"
#include "editor/PrintEngine.h"

#include "platform/controls/DialogOwner.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/io/FileSavePicker.h"
#include "platform/text/RichEditBox.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDialog>
#include <QTextDocument>

#include <memory>

namespace Orvel_2_5 {

// Runs the two print commands as coroutines that wait for a dialog and then hand the editor's
// document to the print code. Both open PrintEngine first, so a module that cannot be loaded is
// reported before the user is asked for anything. The editor may be gone by the time a dialog
// closes, so each command holds it in a QPointer and tests it again after the wait.
QCoro::Task<bool> PrintCommands::printAsync(QPointer<platform::RichEditBox> editor, QString name)
{
    if (!editor)
        co_return false;
    QString why;
    const PrintEngine* engine = PrintEngine::open(&why);
    if (!engine) {
        platform::ErrorReporter::report(QCoreApplication::translate("PrintCommands", "Printing is unavailable: %1").arg(why));
        co_return false;
    }
    editor->finishLoadingPlainText();
    // The dialog holds the printer, and outlives the editor if it goes while the dialog is open.
    QPointer<QDialog> dialog = engine->newPrintDialog(name, platform::dialogOwner());
    dialog->setObjectName(QStringLiteral("PrintDialog"));
    dialog->setWindowModality(Qt::WindowModal);
    // Returns at once; the co_await below lets the event loop run until the dialog closes.
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The dialog is still inside its own finished() emission here, and its printer with it.
    if (!dialog)
        co_return false;
    // The coroutine resumes inside the dialog's signal, so deleting it directly would destroy the
    // sender during its emission. The deferred delete waits for the event loop, which leaves the
    // dialog usable for printWith() below.
    dialog->deleteLater();
    if (result != QDialog::Accepted || !editor)
        co_return false;
    engine->printWith(dialog, *DocumentPrint::printable(*editor->document()));
    co_return true;
}

platform::FileSavePicker PrintCommands::pdfPickerFor(const QString& path, const QString& name)
{
    platform::FileSavePicker picker;
    picker.SuggestedStartLocation(platform::PickerLocationId::DocumentsLibrary);
    picker.FileTypeChoices().Insert(QCoreApplication::translate("PrintCommands", "PDF document"), QStringList { QStringLiteral(".pdf") });
    // Takes the four characters of ".pdf" off again: "notes.pdf" is suggested as "notes".
    picker.SuggestedFileName(DocumentPrint::pdfNameFor(name).chopped(4));
    // A document without a file has only the suggested name and the documents folder to start
    // from.
    if (!path.isEmpty())
        picker.SuggestedSaveFile(platform::StorageFile::fromPath(DocumentPrint::pdfNameFor(path)));
    return picker;
}

QCoro::Task<QString> PrintCommands::exportPdfAsync(QPointer<platform::RichEditBox> editor, QString path, QString name)
{
    if (!editor)
        co_return QString();
    // Said before a file is asked for, which could then not be written.
    QString why;
    if (!PrintEngine::open(&why)) {
        platform::ErrorReporter::report(QCoreApplication::translate("PrintCommands", "Exporting as PDF is unavailable: %1").arg(why));
        co_return QString();
    }
    const platform::FileSavePicker picker = pdfPickerFor(path, name);
    const std::shared_ptr<platform::StorageFile> file = co_await picker.PickSaveFileAsync();
    if (!file || !editor)
        co_return QString();
    // Loading is completed first, so that the PDF is not made from a partly loaded text.
    editor->finishLoadingPlainText();
    QString error;
    if (!DocumentPrint::writePdf(*editor->document(), file->Path(), &error)) {
        platform::ErrorReporter::report(error);
        co_return QString();
    }
    co_return file->Path();
}

} // namespace Orvel_2_5
