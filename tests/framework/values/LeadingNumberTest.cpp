/*
 * Runs a table of texts through leadingNumber(), which reads as much of the start as forms a
 * number, ignores the rest and gives 0 when there is none.
 */
#include "framework/values/LeadingNumber.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct NumberCase {
    const char* text;
    double expected;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of NumberCase.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class LeadingNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumber, ReadsTheNumberAtTheStart)
{
    EXPECT_DOUBLE_EQ(fw::leadingNumber(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// An exponent without digits is left out, so "2e+" gives 2. A comma ends the number, and a sign
// must touch its digits: "- 5" gives 0.
INSTANTIATE_TEST_SUITE_P(Table, LeadingNumber,
                         ::testing::Values(NumberCase{"12", 12}, NumberCase{"  -3.5xyz", -3.5},
                                           NumberCase{"+7", 7}, NumberCase{".15", 0.15},
                                           NumberCase{"5.", 5}, NumberCase{"1.2.3", 1.2},
                                           NumberCase{"1e3", 1000}, NumberCase{"2.5E-1", 0.25},
                                           NumberCase{"2e", 2}, NumberCase{"2e+", 2},
                                           NumberCase{"abc", 0}, NumberCase{"", 0},
                                           NumberCase{"-", 0}, NumberCase{".", 0},
                                           NumberCase{"- 5", 0}, NumberCase{"1,5", 1}));

TEST(LeadingNumberLimits, OverflowGivesInfinity)
{
    EXPECT_TRUE(std::isinf(fw::leadingNumber(u"1e999")));
}

} // namespace
