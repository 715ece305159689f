#pragma once
// One place where every exception that nothing handled ends up: exceptions escaping event
// handlers, cooperative threads and start-up. The application object installs the handler
// (its UnhandledException event); without one, the exception is written to stderr and the
// process aborts, as an uncaught C++ exception would.

#include <QString>
#include <exception>
#include <functional>

namespace fw {

// Returns true when the exception was handled (the program may go on), false to let the
// framework quit.
using UnhandledExceptionHandler = std::function<bool(std::exception_ptr)>;

void setUnhandledExceptionHandler(UnhandledExceptionHandler handler);

// Passes the exception to the installed handler. Never throws. Returns the handler's verdict,
// or aborts when no handler is installed.
bool handleUnhandledException(std::exception_ptr error) noexcept;

// A readable one-line description: the what() text of std::exception, the message of
// fw::RuntimeException, otherwise "unknown exception".
QString describeException(std::exception_ptr error);

// The program's own exception type. `method` names the method that raised it, captured at
// the throw site, so the fatal alert can name "the innermost method".
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message, QString method = {});
    const char* what() const noexcept override;
    const QString& message() const { return m_message; }
    const QString& method() const { return m_method; }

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
