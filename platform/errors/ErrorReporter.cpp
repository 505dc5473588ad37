// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors/ErrorReporter.h"

#include "platform/errors/Error.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>

namespace platform {

// Sends each reported error to standard error, then to the reported() signal, then to a message
// box. An exception pointer is first split into message and cause, and both forms of report() meet
// in the one taking strings. The single reporter is never deleted, so code running during exit can
// still reach it.
ErrorReporter& ErrorReporter::instance()
{
    static ErrorReporter* reporter = new ErrorReporter;
    return *reporter;
}

void ErrorReporter::report(std::exception_ptr error) noexcept
{
    report(messageOf(error), causeOf(error));
}

void ErrorReporter::report(const QString& message, const QString& cause) noexcept
{
    try {
        auto& self = instance();
        const QString line = cause.isEmpty() ? message : message + QStringLiteral(": ") + cause;
        std::fprintf(stderr, "%s%s\n", self.prefix_.constData(), line.toLocal8Bit().constData());
        std::fflush(stderr);
        Q_EMIT self.reported(message, cause);
        self.show(message, cause);
    } catch (...) {
        // Reporting must never throw; the message already went to standard error.
    }
}

void ErrorReporter::setProgram(const QString& commandName, const QString& title)
{
    prefix_ = commandName.isEmpty() ? QByteArray("error: ") : (commandName + QStringLiteral(": error: ")).toLocal8Bit();
    title_ = title;
}

void ErrorReporter::show(const QString& message, const QString& cause)
{
    // Without a widget application no box can be opened; the line and the signal have already gone
    // out.
    if (!showsDialog_ || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QWidget* parent = QApplication::activeWindow();
    auto* box = new QMessageBox(QMessageBox::Warning, title_, message, QMessageBox::Ok, parent);
    if (!cause.isEmpty())
        box->setInformativeText(cause);
    // open() returns at once, so the box outlives this call and has to delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Window modality blocks only the parent's windows; with no active window the whole
    // application is blocked instead.
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
}

} // namespace platform
