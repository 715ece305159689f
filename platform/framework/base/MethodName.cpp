#include "framework/base/MethodName.h"

#include <string_view>
#include <vector>

namespace fw {
namespace {

// Index of the '(' that opens the parameter list of the method itself: the last one at the
// top level. Earlier ones belong to enclosing functions of local classes ("f()::Local::g()"),
// and parentheses inside template arguments or g++'s trailing "[with T = ...]" never count.
std::string_view::size_type findParameterList(std::string_view s)
{
    int angle = 0;
    int paren = 0;
    int bracket = 0;
    auto found = std::string_view::npos;
    for (std::string_view::size_type i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<') {
            // "operator<" and "operator<<" are names, not template brackets.
            if (i >= 8 && s.substr(i - 8, 8) == "operator")
                continue;
            ++angle;
        } else if (c == '>' && angle > 0) {
            --angle;
        } else if (c == '[') {
            ++bracket;
        } else if (c == ']' && bracket > 0) {
            --bracket;
        } else if (c == '(') {
            if (angle == 0 && paren == 0 && bracket == 0)
                found = i;
            ++paren;
        } else if (c == ')' && paren > 0) {
            --paren;
        }
    }
    return found;
}

// Splits "a::b<c::d>::e" at the top-level "::" separators.
std::vector<std::string_view> splitScopes(std::string_view s)
{
    std::vector<std::string_view> parts;
    int depth = 0;
    std::string_view::size_type start = 0;
    for (std::string_view::size_type i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<' || c == '(' || c == '{')
            ++depth;
        else if ((c == '>' || c == ')' || c == '}') && depth > 0)
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            parts.push_back(s.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    parts.push_back(s.substr(start));
    return parts;
}

std::string_view stripTemplateArgs(std::string_view s)
{
    const auto lt = s.find('<');
    if (lt == std::string_view::npos || s.starts_with("operator"))
        return s;
    return s.substr(0, lt);
}

// "{anonymous}" scopes carry no name of their own and are skipped.
bool isAnonymousScope(std::string_view part)
{
    return !part.empty() && part.front() == '{';
}

// "<lambda()>" and similar stand for unnamed entities inside the last named function.
bool isUnnamedEntity(std::string_view part)
{
    return part.empty() || part.front() == '<';
}

} // namespace

QString methodName(const char* compilerSignature)
{
    if (compilerSignature == nullptr)
        return {};
    std::string_view sig(compilerSignature);
    const auto paren = findParameterList(sig);
    if (paren == std::string_view::npos || paren == 0)
        return {};
    std::string_view qualified = sig.substr(0, paren);
    // The return type (if any) stands before the last top-level blank.
    int depth = 0;
    std::string_view::size_type nameStart = 0;
    for (std::string_view::size_type i = 0; i < qualified.size(); ++i) {
        const char c = qualified[i];
        if (c == '<' || c == '(')
            ++depth;
        else if ((c == '>' || c == ')') && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0)
            nameStart = i + 1;
    }
    qualified = qualified.substr(nameStart);

    auto parts = splitScopes(qualified);
    // A lambda or local block names its enclosing function: drop unnamed trailing parts,
    // which g++ writes as "<lambda(...)>" after the "(...)::" of the enclosing function.
    std::vector<std::string_view> named;
    for (auto part : parts) {
        const auto p = part.find('(');
        if (p != std::string_view::npos)
            part = part.substr(0, p);
        if (isAnonymousScope(part))
            continue;
        if (isUnnamedEntity(part))
            break;
        named.push_back(stripTemplateArgs(part));
    }
    if (named.empty())
        return {};
    const std::string_view method = named.back();
    if (named.size() == 1)
        return QString::fromUtf8(method.data(), static_cast<qsizetype>(method.size()));
    const std::string_view owner = named[named.size() - 2];
    return QString::fromUtf8(owner.data(), static_cast<qsizetype>(owner.size())) + QLatin1Char('.')
           + QString::fromUtf8(method.data(), static_cast<qsizetype>(method.size()));
}

} // namespace fw
