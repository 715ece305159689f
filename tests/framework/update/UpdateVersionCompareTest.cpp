// The order of version texts: numbers by value, pre-releases before their release, trailing
// zeros without weight.

#include "framework/update/UpdateVersionCompare.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* older;
    const char* newer;
};

// clang-format off
const Case kOrdered[] = {
    {"1.9", "1.10"},
    {"1.0", "1.0.1"},
    {"1.0", "2"},
    {"0.9.9", "0.10"},
    {"1.0b2", "1.0"},
    {"1.0a1", "1.0b1"},
    {"1.0b9", "1.0b10"},
    {"1.0b", "1.0.1"},
    {"99999999999999999998", "99999999999999999999"},
    {"", "0.1"},
};
// clang-format on

// clang-format off
const Case kEqual[] = {
    {"1.0", "1.0"},
    {"1.0", "1.0.0"},
    {"1.01", "1.1"},
    {"1.0B1", "1.0b1"},
    {"1-0", "1.0"},
    {"", ""},
};
// clang-format on

} // namespace

TEST(UpdateVersionCompare, NewerVersionsCompareAboveOlderOnesBothWays)
{
    for (const Case& c : kOrdered) {
        EXPECT_LT(fw::compareVersions(c.older, c.newer), 0) << c.older << " < " << c.newer;
        EXPECT_GT(fw::compareVersions(c.newer, c.older), 0) << c.newer << " > " << c.older;
    }
}

TEST(UpdateVersionCompare, SpellingsOfOneVersionCompareEqual)
{
    for (const Case& c : kEqual) {
        EXPECT_EQ(fw::compareVersions(c.older, c.newer), 0) << c.older << " = " << c.newer;
        EXPECT_EQ(fw::compareVersions(c.newer, c.older), 0) << c.newer << " = " << c.older;
    }
}
