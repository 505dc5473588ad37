#include "Error.h"

namespace platform {

Error::Error(const QString& message, const QString& cause)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , cause_(cause)
{
}

QString messageOf(std::exception_ptr error) noexcept
{
    try {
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
