#include "ErrorReporter.h"

#include "Error.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>

namespace platform {

ErrorReporter& ErrorReporter::instance()
{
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
        auto& self = instance();
        std::fprintf(stderr, "%s%s\n", self.m_prefix.constData(), message.toLocal8Bit().constData());
        std::fflush(stderr);
        Q_EMIT self.reported(message);
        self.show(message);
    } catch (...) {
        // Reporting must never throw; the message already went to standard error.
    }
}

void ErrorReporter::setProgram(const QString& commandName, const QString& title)
{
    m_prefix = commandName.isEmpty() ? QByteArray("error: ") : (commandName + QStringLiteral(": error: ")).toLocal8Bit();
    m_title = title;
}

void ErrorReporter::show(const QString& message)
{
    if (!m_showsDialog || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QWidget* parent = QApplication::activeWindow();
    auto* box = new QMessageBox(QMessageBox::Warning, m_title, message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
}

} // namespace platform
