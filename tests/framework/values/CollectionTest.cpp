/*
 * Pins down how a Collection numbers, removes and finds its items: positions run from 1 to Count()
 * and close up after a removal, and a bad position raises, while a key that matches nothing
 * quietly gives nil.
 */
#include "framework/values/Collection.h"

#include "VariantPrinting.h"
#include "framework/values/OutOfBoundsException.h"

#include <gtest/gtest.h>

using fw::Collection;
using fw::Variant;

namespace {

TEST(Collection, ItemsCountFromOneInAddingOrder)
{
    Collection c;
    c.Add("first");
    c.Add(2);
    c.Add(Variant());
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(1), Variant("first"));
    EXPECT_EQ(c.Item(2), Variant(2));
    EXPECT_TRUE(c.Item(3).IsNil());
}

TEST(Collection, IndexOutsideTheItemsRaises)
{
    Collection c;
    EXPECT_THROW(c.Item(1), fw::OutOfBoundsException);
    c.Add(1);
    EXPECT_THROW(c.Item(0), fw::OutOfBoundsException);
    EXPECT_THROW(c.Item(2), fw::OutOfBoundsException);
    // Remove checks its position as Item does, and the refused call leaves the one item in place.
    EXPECT_THROW(c.Remove(2), fw::OutOfBoundsException);
    EXPECT_EQ(c.Count(), 1);
}

TEST(Collection, RemoveMovesLaterItemsUp)
{
    Collection c;
    c.Add("a");
    c.Add("b");
    c.Add("c");
    c.Remove(2);
    ASSERT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item(2), Variant("c"));
}

TEST(Collection, KeysFindTheFirstItemCaseSensitively)
{
    Collection c;
    c.Add(1, "one");
    c.Add(2);
    c.Add(3, "one");
    // Two items may share a key. The later one, 3, stays reachable by its position.
    EXPECT_EQ(c.Item(QStringLiteral("one")), Variant(1));
    EXPECT_TRUE(c.Item(QStringLiteral("ONE")).IsNil());
    EXPECT_TRUE(c.Item(QString()).IsNil()); // items without a key are not found by ""
}

} // namespace
