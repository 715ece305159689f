// Reading an update feed: the fields of a release, releases that are not complete, documents
// that are no feed, and the newest release among several.

#include "framework/update/SUAppcastMBS.h"

#include <gtest/gtest.h>

namespace {

// Feeds are put together as text and given to SUAppcastMBS::parse(), with no loader or updater
// involved. item() writes a complete release whose title, page and file address all follow from
// its version, and feedOf() wraps the items in a channel, so expected values can be read off the
// version passed in. Incomplete releases are written out by hand. The results keep two things
// apart: no appcast at all means an unreadable document, while an appcast without items is a sound
// feed that offers nothing.
QByteArray feedOf(const QByteArray& items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" "
           "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Quorvex</title>"
           + items + "</channel></rss>";
}

// `extra` lands inside the enclosure tag after its last attribute, so it must begin with a space
// and hold attributes, not elements. Version "120" gives the title "Quorvex 120" and a file named
// quorvex-120.tar.gz.
QByteArray item(const QByteArray& version, const QByteArray& extra = {})
{
    return "<item><title>Quorvex " + version
           + "</title>"
             "<link>https://www.example.com/quorvex/"
           + version
           + "</link>"
             "<enclosure url=\"https://www.example.com/quorvex-"
           + version
           + ".tar.gz\""
             " sparkle:version=\""
           + version + "\" length=\"10\" type=\"application/octet-stream\"" + extra + "/></item>";
}

} // namespace

TEST(SUAppcastMBS, AReleaseGivesItsTitleVersionsAddressesAndSignature)
{
    const auto appcast = fw::SUAppcastMBS::parse(feedOf(
        item("120", " sparkle:shortVersionString=\"1.2\" sparkle:dsaSignature=\"MC0CFQ==\"")));
    ASSERT_TRUE(appcast.has_value());
    ASSERT_EQ(appcast->items().size(), 1);
    const fw::SUAppcastItemMBS& release = appcast->items()[0];
    EXPECT_EQ(release.title, "Quorvex 120");
    EXPECT_EQ(release.versionString, "120");
    // The two versions differ, 120 and 1.2, so swapped fields would fail here.
    EXPECT_EQ(release.displayVersionString, "1.2");
    EXPECT_EQ(release.DSASignature, "MC0CFQ==");
    EXPECT_EQ(release.fileURL, "https://www.example.com/quorvex-120.tar.gz");
    EXPECT_EQ(release.infoURL, "https://www.example.com/quorvex/120");
}

TEST(SUAppcastMBS, VersionsInElementsServeWhenTheEnclosureHasNoneAndTheDisplayFallsBack)
{
    const auto appcast = fw::SUAppcastMBS::parse(
        feedOf("<item><title>T</title><sparkle:version>7</sparkle:version>"
               "<sparkle:shortVersionString>0.7</sparkle:shortVersionString>"
               "<enclosure url=\"https://e.example/7\"/></item>"
               "<item><title>U</title><enclosure url=\"https://e.example/8\" "
               "sparkle:version=\"8\"/></item>"));
    ASSERT_TRUE(appcast.has_value());
    ASSERT_EQ(appcast->items().size(), 2);
    EXPECT_EQ(appcast->items()[0].versionString, "7");
    EXPECT_EQ(appcast->items()[0].displayVersionString, "0.7");
    // This item has no short version in either form, so the plain version 8 is displayed.
    EXPECT_EQ(appcast->items()[1].displayVersionString, "8");
}

TEST(SUAppcastMBS, ItemsWithoutEnclosureAddressOrVersionAreNoReleases)
{
    // The first item lacks the enclosure, the second its address, the third a version. They are
    // dropped one by one without failing the feed, and the complete 1.1 comes last, so reading has
    // to go on past them.
    const auto appcast = fw::SUAppcastMBS::parse(
        feedOf("<item><title>news only</title><link>https://e.example/</link></item>"
               "<item><title>no address</title><enclosure sparkle:version=\"9\"/></item>"
               "<item><title>no version</title><enclosure url=\"https://e.example/x\"/></item>"
               + item("1.1")));
    ASSERT_TRUE(appcast.has_value());
    ASSERT_EQ(appcast->items().size(), 1);
    EXPECT_EQ(appcast->items()[0].versionString, "1.1");
}

TEST(SUAppcastMBS, AFeedWithoutReleasesReadsAsEmpty)
{
    const auto appcast = fw::SUAppcastMBS::parse(feedOf({}));
    ASSERT_TRUE(appcast.has_value());
    EXPECT_TRUE(appcast->items().isEmpty());
    EXPECT_FALSE(appcast->newestItem().has_value());
}

TEST(SUAppcastMBS, DocumentsThatAreNoWellFormedFeedGiveNoAppcastAndAReason)
{
    // The last case is well formed but grows when read: a is 10 characters and b to e each repeat
    // the one before ten times, so e is 100,000 and the title, with five of them, 500,000. It has
    // to be refused like the broken ones.
    const QByteArray cases[] = {
        "",
        "not xml at all",
        "<html><body>Not found</body></html>",
        "<rss><channel><item><title>cut off",
        "<rss><channel></rss>",
        "<rss><channel></channel></rss><rss/>",
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
        "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]><rss><channel><item><title>&e;&e;&e;&e;&e;"
        "</title></item></channel></rss>",
    };
    for (const QByteArray& feed : cases) {
        // Fresh for each document, so a reason left by the case before cannot pass for this one's.
        QString why;
        const auto appcast = fw::SUAppcastMBS::parse(feed, &why);
        EXPECT_FALSE(appcast.has_value()) << feed.left(60).constData();
        EXPECT_FALSE(why.isEmpty()) << feed.left(60).constData();
    }
}

TEST(SUAppcastMBS, TheNewestReleaseIsChosenByVersionNotByPlaceInTheFeed)
{
    // 1.10 stands in the middle, so taking the first or last item fails. Compared as text 1.9
    // would win; the parts have to be compared as numbers, 10 above 9.
    const auto appcast = fw::SUAppcastMBS::parse(feedOf(item("1.9") + item("1.10") + item("1.2")));
    ASSERT_TRUE(appcast.has_value());
    const auto newest = appcast->newestItem();
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->versionString, "1.10");
}
