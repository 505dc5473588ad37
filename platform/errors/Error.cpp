// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors/Error.h"

#include <sys/stat.h>

#include <cstring>

#include <QCoreApplication>

namespace platform {

// Builds errors and puts errno values, file modes and caught exceptions into words. An Error keeps
// its message twice, as a QString for display and as UTF-8 for what(). messageOf() and causeOf()
// recover message and cause from an exception pointer, which must not be null.
Error::Error(const QString& message, const QString& cause)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , cause_(cause)
{
}

QString systemErrorText(int errorNumber)
{
    char buffer[256] = {};
    // The GNU strerror_r returns its text, which may or may not be in buffer.
    const char* text = strerror_r(errorNumber, buffer, sizeof buffer);
    QString words = text ? QString::fromLocal8Bit(text) : QString();
    // A code without words of its own is shown by number: 9999 becomes "system error 9999".
    if (words.isEmpty() || words.startsWith(QLatin1String("Unknown error")))
        return QCoreApplication::translate("Error", "system error %1").arg(errorNumber);
    return words;
}

QString describeFileType(unsigned mode)
{
    // These macros test only the type bits, so permissions do not matter: 0100644 is a regular
    // file.
    if (S_ISDIR(mode))
        return QCoreApplication::translate("Error", "a directory");
    if (S_ISREG(mode))
        return QCoreApplication::translate("Error", "a regular file");
    if (S_ISLNK(mode))
        return QCoreApplication::translate("Error", "a symbolic link");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("Error", "a named pipe");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("Error", "a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("Error", "a device");
    return QCoreApplication::translate("Error", "a special file");
}

QString messageOf(std::exception_ptr error) noexcept
{
    try {
        // Rethrowing lets the catch clauses sort by type. Error must come before its base
        // std::exception, or its UTF-8 what() would be decoded in the local encoding.
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

QString causeOf(std::exception_ptr error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return e.Cause();
    } catch (...) {
        return {};
    }
}

} // namespace platform
