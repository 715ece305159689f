#pragma once
// One place where every exception that nothing handled ends up: exceptions escaping event
// handlers, cooperative threads and start-up. The application object installs the handler
// (its UnhandledException event). When there is no handler, or the handler says it did not
// handle the exception, the exception is written to stderr and the event loop ends with
// status 1 (or the process aborts when there is no event loop).

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <source_location>

namespace fw {

// Returns true when the exception was handled (the program may go on), false to let the
// framework quit.
using UnhandledExceptionHandler = std::function<bool(std::exception_ptr)>;

void setUnhandledExceptionHandler(UnhandledExceptionHandler handler);

// Passes the exception to the installed handler. Never throws. Returns whether it was handled.
bool handleUnhandledException(std::exception_ptr error) noexcept;

// A readable one-line description: the what() text of std::exception, the message of
// fw::RuntimeException, otherwise "unknown exception".
QString describeException(std::exception_ptr error);

// The program's own exception type. It records the method that raised it, captured at the
// throw site, so the fatal alert can name the innermost method ("Class.method").
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message,
                              std::source_location where = std::source_location::current());
    const char* what() const noexcept override;
    const QString& message() const { return m_message; }
    // The raising method, or empty when it could not be named.
    const QString& method() const { return m_method; }
    // The recorded call stack, innermost first: only the raising method is known.
    QStringList Stack() const;

private:
    QString m_message;
    QString m_method;
    QByteArray m_utf8;
};

// A nil object was used (the framework's NilObjectException).
class NilObjectException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

} // namespace fw

namespace fw {

// Runs an event handler, passing anything it throws to the unhandled-exception handling, so
// no exception ever travels into Qt's event dispatch. Returns false when the handler threw.
template <class F>
bool runGuarded(F&& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (...) {
        handleUnhandledException(std::current_exception());
        return false;
    }
}

} // namespace fw
