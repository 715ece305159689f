/*
 * Checks how a readable owner.method name is drawn from a function's signature. The first tests
 * take the signature from real calls through std::source_location, the table feeds in fixed texts,
 * so forms that the compiler at hand does not produce are covered too.
 */
#include "framework/base/MethodName.h"

#include <gtest/gtest.h>

namespace modSample {
// The default argument is evaluated where the call is written, so loc describes the function
// calling where() and not where() itself.
QString where(std::source_location loc = std::source_location::current())
{
    return fw::methodName(loc);
}
QString caller()
{
    return where();
}
} // namespace modSample

namespace {
struct clsSample {
    QString member() const { return modSample::where(); }
    static QString fromLambda()
    {
        // The call is written inside the lambda's own call operator, yet the result must name the
        // method around it.
        auto f = [] { return modSample::where(); };
        return f();
    }
};
} // namespace

TEST(MethodName, NamesTheCallerAsOwnerDotMethod)
{
    EXPECT_EQ(modSample::caller(), "modSample.caller");
    EXPECT_EQ(clsSample().member(), "clsSample.member");
}

TEST(MethodName, LambdaNamesTheEnclosingMethod)
{
    EXPECT_EQ(clsSample::fromLambda(), "clsSample.fromLambda");
}

struct SignatureCase {
    const char* signature;
    const char* expected;
};

// gtest finds this by name and uses it to show a failing row's signature; otherwise it would print
// the struct's raw bytes.
void PrintTo(const SignatureCase& c, std::ostream* os)
{
    *os << '"' << c.signature << '"';
}

class MethodNameSignatures : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(MethodNameSignatures, Parses)
{
    EXPECT_EQ(fw::methodName(GetParam().signature), QString::fromUtf8(GetParam().expected));
}

// Only the last owner is kept: ns::Outer::Inner::run gives Inner.run. Template arguments are
// dropped, as is the bracketed part at the end, whose own parentheses in void (*)(int) must not be
// taken for the parameter list. Text without a parameter list gives an empty name.
INSTANTIATE_TEST_SUITE_P(
    Table, MethodNameSignatures,
    ::testing::Values(
        SignatureCase{"void modDebug::addErrCode(int, const QString&)", "modDebug.addErrCode"},
        SignatureCase{"static std::shared_ptr<App> App::instance()", "App.instance"},
        SignatureCase{"int main(int, char**)", "main"},
        SignatureCase{"void ns::Outer::Inner::run() const", "Inner.run"},
        SignatureCase{"std::map<int, int> clsX::table(std::pair<int, int>)", "clsX.table"},
        SignatureCase{"void clsT<int>::go()", "clsT.go"},
        SignatureCase{"bool clsX::operator<(const clsX&) const", "clsX.operator<"},
        SignatureCase{"void A::f()::Local::g()", "Local.g"},
        SignatureCase{"void clsT<T>::go() [with T = int]", "clsT.go"},
        SignatureCase{"void clsT<F>::go(F) [with F = void (*)(int)]", "clsT.go"},
        SignatureCase{"", ""}, SignatureCase{"garbage without parens", ""}));
