/*
 * Checks the Dictionary as an ordered map from Variant to Variant. The order tests store, replace
 * and remove entries and compare Keys() and Values() with the order of first storing. The key and
 * lookup tests settle which keys count as the same and what a missing one does: Value() raises,
 * Lookup() gives the caller's default and Remove() returns false. The sharing tests put containers
 * inside containers and change them through the outer one, to show that references are held and
 * not copies.
 */
#include "framework/values/Dictionary.h"

#include "VariantPrinting.h"
#include "framework/values/Collection.h"
#include "framework/values/KeyNotFoundException.h"

#include <gtest/gtest.h>

using fw::Dictionary;
using fw::Variant;

namespace modSettings {
// A program-side caller, so the failure can be seen naming it.
Variant readMissing(const Dictionary& d)
{
    // The lookup test expects the text "modSettings.readMissing", so renaming this function or its
    // namespace breaks it.
    return d.Value("missing");
}
} // namespace modSettings

namespace {

// Suits text keys only: the integer 101 and the text "101" would look the same in this list.
QStringList keyTexts(const Dictionary& d)
{
    QStringList texts;
    for (const Variant& key : d.Keys())
        texts << key.StringValue();
    return texts;
}

TEST(DictionaryOrder, KeysFollowFirstStoringAfterRemoveAndReAdd)
{
    Dictionary d;
    d.SetValue("b", 1);
    d.SetValue("a", 2);
    d.SetValue("c", 3);
    d.SetValue("a", 20); // replacing keeps the place
    EXPECT_EQ(keyTexts(d), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(d.Value("a"), Variant(20));

    EXPECT_TRUE(d.Remove("b"));
    d.SetValue("b", 10); // stored again: now last
    EXPECT_EQ(keyTexts(d), (QStringList{"a", "c", "b"}));
    EXPECT_EQ(d.Values(), (QList<Variant>{20, 3, 10}));
    EXPECT_EQ(d.Count(), 3);
}

TEST(DictionaryOrder, ManyRemovalsKeepOrderAndLookups)
{
    Dictionary d;
    for (int i = 0; i < 200; ++i)
        d.SetValue(i, i * 10);
    // The even keys go, so the key at place n is 2n + 1: place 0 holds key 1 with value 10, place
    // 99 holds key 199 with value 1990. Looking up each survivor as well shows that removals do
    // not leave lookups pointing at a neighbour's entry.
    for (int i = 0; i < 200; i += 2)
        ASSERT_TRUE(d.Remove(i));
    ASSERT_EQ(d.Count(), 100);
    const QList<Variant> keys = d.Keys();
    for (int n = 0; n < 100; ++n) {
        EXPECT_EQ(keys[n], Variant(2 * n + 1));
        EXPECT_EQ(d.Value(2 * n + 1), Variant((2 * n + 1) * 10));
    }
    EXPECT_FALSE(d.HasKey(0));
    d.SetValue(0, -1);
    // Key 0 was stored first of all, but its removal gave up that place.
    EXPECT_EQ(d.Keys().last(), Variant(0));
}

TEST(DictionaryKeys, IntegerAndTextKeysAreDifferentKeys)
{
    Dictionary d;
    d.SetValue(101, "integer");
    d.SetValue("101", "text");
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Value(101).StringValue(), "integer");
    EXPECT_EQ(d.Value("101").StringValue(), "text");
    // A number finds its entry whatever its numeric kind.
    EXPECT_EQ(d.Value(qint64{101}).StringValue(), "integer");
    EXPECT_EQ(d.Value(101.0).StringValue(), "integer");
    // The fraction must not be cut off to find 101.
    EXPECT_FALSE(d.HasKey(101.5));
}

TEST(DictionaryKeys, TextKeysAreCaseSensitive)
{
    Dictionary d;
    d.SetValue("winMainTop", 1);
    EXPECT_TRUE(d.HasKey("winMainTop"));
    EXPECT_FALSE(d.HasKey("winmaintop"));
    d.SetValue("WINMAINTOP", 2);
    EXPECT_EQ(d.Count(), 2);
}

TEST(DictionaryKeys, NilKeyAndNilValueAreStored)
{
    Dictionary d;
    d.SetValue(Variant(), "under nil");
    d.SetValue("empty", Variant());
    EXPECT_TRUE(d.HasKey(Variant()));
    // HasKey tells a stored nil from a missing key, which Lookup with a nil default cannot.
    EXPECT_TRUE(d.HasKey("empty"));
    EXPECT_TRUE(d.Value("empty").IsNil());
    EXPECT_EQ(d.Value(Variant()).StringValue(), "under nil");
}

TEST(DictionaryLookup, MissingKeyGivesDefaultOrRaisesNamingTheCaller)
{
    Dictionary d;
    d.SetValue("present", 5);
    EXPECT_EQ(d.Lookup("present", 0), Variant(5));
    EXPECT_EQ(d.Lookup("missing", "fallback"), Variant("fallback"));
    EXPECT_TRUE(d.Lookup("missing", Variant()).IsNil());
    // EXPECT_THROW would not give access to the exception, whose method and message are checked
    // here.
    try {
        modSettings::readMissing(d);
        FAIL() << "no exception";
    } catch (const fw::KeyNotFoundException& e) {
        EXPECT_EQ(e.method(), "modSettings.readMissing");
        EXPECT_TRUE(e.message().contains("missing"));
    }
}

TEST(DictionaryLookup, RemoveAndClear)
{
    Dictionary d;
    EXPECT_FALSE(d.Remove("never"));
    d.SetValue("a", 1);
    d.SetValue("b", 2);
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_TRUE(d.Keys().isEmpty());
    d.SetValue("b", 3);
    // "b" was second before Clear(), so an old place that survived would show here.
    EXPECT_EQ(d.Keys(), (QList<Variant>{"b"}));
}

TEST(DictionarySharing, NestedContainersAreSharedNotCopied)
{
    auto outer = std::make_shared<Dictionary>();
    auto inner = std::make_shared<Dictionary>();
    auto list = std::make_shared<fw::Collection>();
    outer->SetValue("first", inner);
    outer->SetValue("second", inner);
    outer->SetValue("list", list);

    outer->Value("first").DictionaryValue()->SetValue("k", 1);
    EXPECT_EQ(inner->Value("k"), Variant(1));
    // Both keys lead to the one inner dictionary, so the change made through "first" is seen
    // through "second" too.
    EXPECT_EQ(outer->Value("second").DictionaryValue().get(), inner.get());
    EXPECT_EQ(outer->Value("first"), outer->Value("second"));

    outer->Value("list").CollectionValue()->Add("item");
    EXPECT_EQ(list->Count(), 1);
}

TEST(DictionarySharing, ADictionaryCanHoldItself)
{
    auto d = std::make_shared<Dictionary>();
    d->SetValue("self", d);
    EXPECT_EQ(d->Value("self").DictionaryValue(), d);
    // Owners of such a cycle break it themselves, or it is never freed.
    d->Clear();
    // One owner left means that Clear() released the reference the dictionary held to itself.
    EXPECT_EQ(d.use_count(), 1);
}

} // namespace
