/*
 * Sends an exception to the installed handler and, if that declines or none is set, describes it
 * on stderr and ends the program. The exception type defined here supplies the message and raising
 * method for such reports.
 */
#include "framework/base/UnhandledException.h"

#include "framework/base/MethodName.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace fw {
namespace {
UnhandledExceptionHandler& handlerSlot()
{
    static UnhandledExceptionHandler handler;
    return handler;
}
} // namespace

void setUnhandledExceptionHandler(UnhandledExceptionHandler handler)
{
    handlerSlot() = std::move(handler);
}

bool handleUnhandledException(std::exception_ptr error) noexcept
{
    auto& handler = handlerSlot();
    bool handled = false;
    if (handler) {
        try {
            // A handler that throws ends the process here, since nothing may leave this noexcept
            // function.
            handled = handler(error);
        } catch (...) {
            std::fprintf(stderr, "Quorvex: the unhandled-exception handler itself failed\n");
            std::abort();
        }
    }
    if (handled)
        return true;
    std::fprintf(stderr, "Quorvex: unhandled exception: %s\n",
                 describeException(error).toLocal8Bit().constData());
    if (QCoreApplication::instance() == nullptr)
        std::abort();
    // This only asks the event loop to end, so the caller still gets control back, with false.
    QCoreApplication::exit(1);
    return false;
}

QString describeException(std::exception_ptr error)
{
    if (!error)
        return QStringLiteral("no exception");
    try {
        // Rethrowing is the way to reach the object behind an exception_ptr. RuntimeException must
        // be caught before its base, because its what() text is UTF-8 and the next branch decodes
        // the local encoding.
        std::rethrow_exception(error);
    } catch (const RuntimeException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

// m_utf8 is built from m_message, so m_message must stay declared before it.
RuntimeException::RuntimeException(QString message, std::source_location where)
    : m_message(std::move(message)), m_method(methodName(where)), m_utf8(m_message.toUtf8())
{
}

QStringList RuntimeException::Stack() const
{
    return m_method.isEmpty() ? QStringList{} : QStringList{m_method};
}

const char* RuntimeException::what() const noexcept
{
    return m_utf8.constData();
}

} // namespace fw
