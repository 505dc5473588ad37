// SPDX-License-Identifier: GPL-3.0-or-later
// Printing is a module the program opens the first time it prints or exports a PDF: a process
// that has done neither maps none of Qt's print support, the first PDF or print dialog opens it
// and works, and without a usable module printing and exporting say they are unavailable and
// why, leaving the document as it was. This test links nothing that pulls the print support in
// itself, so its process sees what the program's sees.
#include "support/QtTestMain.h"
#include "support/UnusableLibrary.h"
#include "support/TestSupport.h"

#include "editor/DocumentPrint.h"
#include "editor/PrintCommands.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/text/RichEditBox.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <dlfcn.h>

using testing_support::runTask;

namespace {

bool isMapped(const QByteArray& part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

bool printSupportIsMapped()
{
    return isMapped("libQt6PrintSupport.so") || isMapped("liborvel-print.so");
}

bool aWindowIsShown()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            return true;
    }
    return false;
}

} // namespace

class PrintModuleTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<platform::RichEditBox> editor_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        platform::ErrorReporter::instance().setShowsDialog(false);
    }

    void init()
    {
        qunsetenv("ORVEL_PRINT_MODULE");
        editor_ = std::make_unique<platform::RichEditBox>();
        editor_->setPlainText(QStringLiteral("Plain words, then bold words.\nA second paragraph."));
        QTextCursor bold(editor_->document());
        bold.setPosition(17);
        bold.setPosition(27, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        bold.mergeCharFormat(format);
    }

    void cleanup()
    {
        qunsetenv("ORVEL_PRINT_MODULE");
        editor_.reset();
    }

    // Runs while nothing has opened the module: each command says it cannot print and why,
    // asks for nothing, writes nothing, and the document is left as it was.
    void anUnusableModuleMakesPrintingUnavailable_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << QStringLiteral("missing/liborvel-print.so") << QStringLiteral("it is not installed");
        QTest::newRow("not a library") << QStringLiteral("garbage.so") << QStringLiteral("garbage.so");
        QTest::newRow("another library") << QStringLiteral("<qt>") << QStringLiteral("it is not the print module");
    }

    void anUnusableModuleMakesPrintingUnavailable()
    {
        QFETCH(QString, module);
        QFETCH(QString, why);
        const QString path = testing_support::unusableLibraryPath(dir_, module);
        QVERIFY(!path.isEmpty());
        qputenv("ORVEL_PRINT_MODULE", QFile::encodeName(path));
        const QString cannot = QStringLiteral("the print module '%1' cannot be loaded: ").arg(path);
        const QString text = editor_->toPlainText();
        QSignalSpy reported(&platform::ErrorReporter::instance(), &platform::ErrorReporter::reported);

        const QString pdf = dir_.filePath(QStringLiteral("never.pdf"));
        QString error;
        QVERIFY(!Orvel_2_5::DocumentPrint::writePdf(*editor_->document(), pdf, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Could not write %1: ").arg(pdf) + cannot), qPrintable(error));
        QVERIFY2(error.contains(why), qPrintable(error));
        QVERIFY2(!error.contains(QLatin1Char('\n')), qPrintable(error));
        QVERIFY(!QFileInfo::exists(pdf));

        QCOMPARE(runTask(Orvel_2_5::PrintCommands::printAsync(editor_.get(), QStringLiteral("notes.txt"))), false);
        QCOMPARE(reported.size(), 1);
        const QString printMessage = reported.at(0).at(0).toString();
        QVERIFY2(printMessage.startsWith(QStringLiteral("Printing is unavailable: ") + cannot), qPrintable(printMessage));
        QVERIFY2(printMessage.contains(why), qPrintable(printMessage));
        QVERIFY(!aWindowIsShown());

        QCOMPARE(runTask(Orvel_2_5::PrintCommands::exportPdfAsync(editor_.get(), dir_.filePath(QStringLiteral("notes.txt")), QStringLiteral("notes.txt"))), QString());
        QCOMPARE(reported.size(), 2);
        const QString exportMessage = reported.at(1).at(0).toString();
        QVERIFY2(exportMessage.startsWith(QStringLiteral("Exporting as PDF is unavailable: ") + cannot), qPrintable(exportMessage));
        // No save dialog was opened for a file that could not be written.
        QVERIFY(!aWindowIsShown());

        QCOMPARE(editor_->toPlainText(), text);
        QVERIFY(!printSupportIsMapped());
    }
    // The first export opens the module and writes the PDF with the text and its bold. A failed
    // open before it (the module was missing then) is tried again.
    void theFirstPdfLoadsThePrintSupport()
    {
        QVERIFY(!printSupportIsMapped());
        const QString path = dir_.filePath(QStringLiteral("first.pdf"));
        QString error;
        qputenv("ORVEL_PRINT_MODULE", QFile::encodeName(dir_.filePath(QStringLiteral("gone.so"))));
        QVERIFY(!Orvel_2_5::DocumentPrint::writePdf(*editor_->document(), path, &error));
        QVERIFY(!QFileInfo::exists(path));
        qunsetenv("ORVEL_PRINT_MODULE");

        QVERIFY2(Orvel_2_5::DocumentPrint::writePdf(*editor_->document(), path, &error), qPrintable(error));
        QVERIFY(isMapped("liborvel-print.so"));
        QVERIFY(isMapped("libQt6PrintSupport.so"));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QProcess text;
            text.start(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
            QVERIFY(text.waitForFinished(30000));
            const QString out = QString::fromUtf8(text.readAllStandardOutput());
            QVERIFY2(out.contains(QStringLiteral("Plain words, then bold words.")), qPrintable(out));
            QVERIFY2(out.contains(QStringLiteral("A second paragraph.")), qPrintable(out));
        }
        // The program's own symbols stay apart from the module's: nothing of it is found by name.
        QVERIFY(::dlsym(RTLD_DEFAULT, "orvel_print_module_entry") == nullptr);
    }

    // Print… opens the module for its dialog; cancelling it prints nothing.
    void thePrintDialogComesFromTheModule()
    {
        QCoro::Task<bool> printing = Orvel_2_5::PrintCommands::printAsync(editor_.get(), QStringLiteral("notes.txt"));
        auto* dialog = testing_support::waitForWindow<QDialog>(QStringLiteral("PrintDialog"));
        QVERIFY(dialog);
        QVERIFY(isMapped("liborvel-print.so"));
        QVERIFY(dialog->inherits("QPrintDialog"));
        dialog->reject();
        QCOMPARE(runTask(std::move(printing)), false);
        QCOMPARE(editor_->toPlainText(), QStringLiteral("Plain words, then bold words.\nA second paragraph."));
    }

};

ORVEL_TEST_MAIN(PrintModuleTest)
#include "tst_print_module.moc"
