// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <exception>

namespace platform {

// The one place where an error that escaped a handler or a fire-and-forget operation ends up:
// it is written to standard error and shown in a message box, and the program keeps running.
class ErrorReporter : public QObject {
    Q_OBJECT
public:
    // The process-wide reporter (created on first use, lives until exit).
    static ErrorReporter& instance();

    // Reports the error; never throws, never blocks.
    // The cause, when there is one, follows the message on standard error and in the box.
    static void report(std::exception_ptr error) noexcept;
    static void report(const QString& message, const QString& cause = {}) noexcept;

    // Whether reports also open a message box (on by default; tests turn it off).
    void setShowsDialog(bool shows) { showsDialog_ = shows; }

    // Names the program in later reports: commandName prefixes the line on standard error, title
    // is the message box's title.
    void setProgram(const QString& commandName, const QString& title);

Q_SIGNALS:
    // Emitted once per report, after it was written to standard error; cause may be empty.
    void reported(const QString& message, const QString& cause);

private:
    ErrorReporter() = default;
    void show(const QString& message, const QString& cause);

    bool showsDialog_ = true;
    QByteArray prefix_ = "error: ";
    QString title_;
};

// Runs f, reporting anything it throws. Every call from Qt's event loop into application code
// goes through here: an exception must never unwind through the event loop.
template <class F>
void dispatch(F&& f) noexcept
{
    try {
        f();
    } catch (...) {
        ErrorReporter::report(std::current_exception());
    }
}

} // namespace platform
