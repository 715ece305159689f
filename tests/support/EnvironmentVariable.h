#pragma once
// Sets an environment variable for the life of the object (a null value unsets it) and puts
// back what was there before, set or not, when it goes.

#include <QByteArray>
#include <QtGlobal>

namespace testsupport {

class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_saved(qgetenv(name))
    {
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    ~EnvironmentVariable() { m_had ? qputenv(m_name, m_saved) : qunsetenv(m_name); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_saved;
};

} // namespace testsupport
