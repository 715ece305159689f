#pragma once
// Raised when a text that should be an XML document is not well-formed. Carries the reader's
// message and where it stopped (lines and columns count from 1).

#include "framework/base/UnhandledException.h"

namespace fw {

class XmlException : public RuntimeException {
public:
    XmlException(const QString& message, int line, int column,
                 std::source_location where = std::source_location::current())
        : RuntimeException(message, where), m_line(line), m_column(column)
    {
    }
    int Line() const { return m_line; }
    int Column() const { return m_column; }

private:
    int m_line;
    int m_column;
};

} // namespace fw
