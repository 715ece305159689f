#pragma once
// The name of a calling method as the program writes it in its texts: the class or module
// name, a point and the method name ("modDebug.addErrCode"), without parameters or result.
// g++ 12 has no std::stacktrace, so callers capture their own location with a defaulted
// std::source_location argument and the name is derived from the compiler's function text.

#include <QString>
#include <source_location>

namespace fw {

// Turns a compiler function signature such as
//   "void modDebug::addErrCode(int, const QString&)"
// into "modDebug.addErrCode". A free function without a scope gives its bare name; lambdas
// and other unnamed entities name the function that encloses them. An empty or unusable
// text gives an empty string, which callers treat as "unknown method".
QString methodName(const char* compilerSignature);

inline QString methodName(const std::source_location& where)
{
    return methodName(where.function_name());
}

} // namespace fw
