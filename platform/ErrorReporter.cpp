/*
 * Sends an error to standard error, to listeners of the reported signal and, where allowed, to a
 * message box. Both report functions are noexcept.
 */
#include "ErrorReporter.h"

#include "Error.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>

namespace platform {

ErrorReporter& ErrorReporter::instance()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static ErrorReporter* reporter = new ErrorReporter;
    return *reporter;
}

void ErrorReporter::report(std::exception_ptr error) noexcept
{
    report(messageOf(error));
}

void ErrorReporter::report(const QString& message) noexcept
{
    try {
        // Written first, so the message is out even if a listener or the box throws.
        std::fprintf(stderr, "orvel: error: %s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
        auto& self = instance();
        Q_EMIT self.reported(message);
        self.show(message);
    } catch (...) {
        // Reporting must never throw; the message already went to standard error.
    }
}

void ErrorReporter::show(const QString& message)
{
    // Widgets need a QApplication; without one, no box is made.
    if (!m_showsDialog || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QWidget* parent = QApplication::activeWindow();
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Orvel 2.5"), message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // open() returns at once, so the box deletes itself when closed.
    box->open();
}

} // namespace platform
