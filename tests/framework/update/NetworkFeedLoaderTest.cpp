// The network loader against a server the test runs on 127.0.0.1: a feed arrives, a server
// that never answers ends the fetch after the time limit while the event loop keeps running,
// a document above the size limit is given up, a check over the network finds a version, and
// over https only a trusted server is read and no redirect leads from https to http.

#include "framework/update/NetworkFeedLoader.h"

#include "EventPump.h"
#include "LocalFeedServer.h"
#include "LoopbackCertificate.h"
#include "framework/seams/Seams.h"
#include "framework/update/SUUpdaterMBS.h"

#include <QElapsedTimer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Loaders and LocalFeedServer share the test's thread, so an answer can arrive only while events
// are pumped. A fetch hands its result to a callback that fills an optional, and runEventsUntil()
// pumps until it is filled or its own time is up. The TLS tests get a fresh certificate from their
// fixture and are skipped where Qt has no TLS. The last two tests put the loader under an
// SUUpdaterMBS and catch its dialogs through SeamOverride. This feed, with its one release 2.0, is
// what a successful fetch must bring back byte for byte.
const QByteArray kFeed =
    "<rss version=\"2.0\"><channel><item><title>Quorvex 2.0</title>"
    "<link>https://www.example.com/quorvex/2.0</link>"
    "<enclosure url=\"https://www.example.com/q.tar.gz\" sparkle:version=\"2.0\"/>"
    "</item></channel></rss>";

// An updater of version 1.0 reading the feed of `server` through `loader`, its settings in
// `config`.
fw::SUUpdaterSetup setupFor(const LocalFeedServer& server, const QTemporaryDir& config,
                            std::shared_ptr<fw::NetworkFeedLoader> loader)
{
    fw::SUUpdaterSetup setup;
    setup.hostName = "Quorvex";
    // Below the 2.0 in kFeed, so a check that gets the feed has a newer version to offer.
    setup.hostVersion = "1.0";
    setup.feedURL = server.url().toString();
    setup.settingsFile = config.path() + "/updates.ini";
    setup.loader = std::move(loader);
    return setup;
}

// Fetches `feed` with `loader` and waits for the answer.
fw::FeedFetchResult fetchNow(fw::NetworkFeedLoader& loader, const QUrl& feed)
{
    std::optional<fw::FeedFetchResult> result;
    loader.fetch(feed, [&](fw::FeedFetchResult r) { result = std::move(r); });
    // When the pump gives up first, the caller still gets a failed result, and "no answer" tells
    // it apart from an error of the loader's own.
    if (!testsupport::runEventsUntil([&] { return result.has_value(); }))
        return {false, {}, QStringLiteral("no answer")};
    return *result;
}

// Servers on the loopback that speak https with a certificate made for the test.
class NetworkFeedLoaderTls : public ::testing::Test {
protected:
    // A skip or a failed ASSERT in SetUp() keeps the test body from running, so the tests use
    // `certificate` without checking it.
    void SetUp() override
    {
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "Qt has no TLS here";
        ASSERT_TRUE(m_folder.isValid());
        auto made = LoopbackCertificate::make(m_folder.path());
        ASSERT_TRUE(made.has_value()) << "the openssl command could not make a certificate";
        certificate = std::move(*made);
    }

    // Read into memory by make(), so the files in m_folder matter only while SetUp() runs.
    LoopbackCertificate certificate;

private:
    QTemporaryDir m_folder;
};

} // namespace

// One server is asked by two loaders. The first has just the system's trust and must refuse the
// self-signed certificate; the second differs only in being given that certificate, so its success
// shows that the refusal was about trust and not about the server.
TEST_F(NetworkFeedLoaderTls, OnlyAServerTheLoaderIsToldToTrustIsRead)
{
    LocalFeedServer server(kFeed);
    server.useTls(certificate.certificate, certificate.key);
    fw::NetworkFeedLoader systemTrust;
    const fw::FeedFetchResult refused = fetchNow(systemTrust, server.url());
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());

    fw::NetworkFeedLoader trusting;
    trusting.addTrustedCertificates({certificate.certificate});
    const fw::FeedFetchResult read = fetchNow(trusting, server.url());
    EXPECT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.body, kFeed);
}

TEST_F(NetworkFeedLoaderTls, AnHttpsFeedIsFollowedToHttpsButNeverToHttp)
{
    LocalFeedServer httpsFeed(kFeed);
    // Comes before url() is taken for the cases below: url() says https only once a certificate is
    // set, and without it the first case would lead to http.
    httpsFeed.useTls(certificate.certificate, certificate.key);
    LocalFeedServer httpFeed(kFeed);
    struct Case {
        const char* name;
        QUrl target;
        bool arrives;
    };
    const Case cases[] = {
        {"https to https", httpsFeed.url(), true},
        {"https to http", httpFeed.url(), false},
    };
    for (const Case& c : cases) {
        // The empty body is never sent, because redirectTo() makes the server answer 302 instead.
        LocalFeedServer redirect({});
        redirect.useTls(certificate.certificate, certificate.key);
        redirect.redirectTo(c.target);
        fw::NetworkFeedLoader loader;
        // httpsFeed shows the same certificate, so this one entry covers both hops, and the http
        // case cannot fail for want of trust in the redirecting server.
        loader.addTrustedCertificates({certificate.certificate});
        const fw::FeedFetchResult result = fetchNow(loader, redirect.url());
        // Qt's network access may open a second connection to the same server when the
        // first is slow to answer (a loaded machine), so only "asked at all" is certain.
        EXPECT_GE(redirect.connections, 1) << c.name;
        EXPECT_EQ(result.ok, c.arrives) << c.name << ": " << result.error.toStdString();
        if (c.arrives) {
            EXPECT_EQ(result.body, kFeed) << c.name;
        }
    }
    // The plain server was never asked.
    EXPECT_EQ(httpFeed.connections, 0);
    EXPECT_GE(httpsFeed.connections, 1);
}

TEST(NetworkFeedLoader, FetchableSchemesAreWebAndLocalFilesAndHttpsNeedsTls)
{
    const fw::NetworkFeedLoader loader;
    EXPECT_TRUE(loader.canLoad(QUrl("http://127.0.0.1/appcast.xml")));
    EXPECT_TRUE(loader.canLoad(QUrl("file:///tmp/appcast.xml")));
    // Where Qt has no TLS, an https feed has to be reported as not loadable up front, so the
    // expected value follows the build.
    EXPECT_EQ(loader.canLoad(QUrl("https://www.example.com/appcast.xml")),
              QSslSocket::supportsSsl());
    EXPECT_FALSE(loader.canLoad(QUrl("ftp://www.example.com/appcast.xml")));
    EXPECT_FALSE(loader.canLoad(QUrl()));
}

TEST(NetworkFeedLoader, AFeedServedOnTheLoopbackArrives)
{
    LocalFeedServer server(kFeed);
    // The server's constructor does not report a failed listen(); without this check it would look
    // like a fault of the loader.
    ASSERT_TRUE(server.isListening());
    fw::NetworkFeedLoader loader;
    std::optional<fw::FeedFetchResult> result;
    loader.fetch(server.url(), [&](fw::FeedFetchResult r) { result = std::move(r); });
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok) << result->error.toStdString();
    EXPECT_EQ(result->body, kFeed);
}

TEST(NetworkFeedLoader, AServerThatNeverAnswersEndsTheFetchAfterTheLimitWithoutHoldingTheLoop)
{
    // Silent: the connection is accepted and the request read, but nothing is written back, so
    // only the loader's limit of 300 ms can end the fetch.
    LocalFeedServer server({}, true);
    fw::NetworkFeedLoader loader(300);
    std::optional<fw::FeedFetchResult> result;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    loader.fetch(server.url(), [&](fw::FeedFetchResult r) { result = std::move(r); });
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "The update server did not answer in time.");
    // Less than 300, because a timer may fire a little early: Qt's coarse timers are allowed 5
    // percent, which would be 15 ms here.
    EXPECT_GE(clock.elapsed(), 250);
    // A 10 ms timer could tick about 30 times in 300 ms. More than 5 shows that the loop was not
    // held up and still leaves room for a slow machine.
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(server.connections, 1);
}

TEST(NetworkFeedLoader, ADocumentAboveTheSizeLimitIsGivenUp)
{
    LocalFeedServer server(QByteArray(5000, 'x'));
    // 5000 bytes are served against a limit of 1000. The body is no feed either, but the loader
    // only carries bytes, so the error has to be about the size.
    fw::NetworkFeedLoader loader(fw::NetworkFeedLoader::kDefaultTimeoutMs, 1000);
    std::optional<fw::FeedFetchResult> result;
    loader.fetch(server.url(), [&](fw::FeedFetchResult r) { result = std::move(r); });
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "The update information is too large.");
}

TEST(NetworkFeedLoader, ACancelledFetchNeverAnswers)
{
    LocalFeedServer server(kFeed);
    fw::NetworkFeedLoader loader;
    bool answered = false;
    loader.fetch(server.url(), [&](fw::FeedFetchResult) { answered = true; });
    // No events have been handled since fetch(), so the server cannot have answered yet.
    loader.cancel();
    // The outcome is not asserted: a fetch cancelled this early may never reach the server, and
    // then the pump just runs into its own limit. The 200 ms after it give a late answer time to
    // show up.
    testsupport::runEventsUntil([&] { return server.connections > 0; });
    testsupport::runEventsUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(answered);
}

TEST(NetworkFeedLoader, ACheckOverTheLoopbackOffersTheNewerVersion)
{
    LocalFeedServer server(kFeed);
    QTemporaryDir config;
    // Declared before the updater and so destroyed after it; the updater finds the replaced dialog
    // for as long as it lives.
    fw::SeamOverride seams;
    QStringList messages;
    seams->messageDialog = [&](const fw::MessageDialogRequest& request) {
        messages << request.message;
        // The index of the second button, "Not Now": the download page is not opened, which
        // matters because openURL is not replaced here.
        return 1;
    };
    const fw::SUUpdaterSetup setup =
        setupFor(server, config, std::make_shared<fw::NetworkFeedLoader>());
    ASSERT_TRUE(fw::SUUpdaterMBS::LoadFramework(setup));
    fw::SUUpdaterMBS updater(setup);
    updater.checkForUpdates();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !messages.isEmpty(); }));
    EXPECT_EQ(messages, QStringList{"A new version of Quorvex is available!"});
}

TEST(NetworkFeedLoader, ACheckAgainstAServerThatNeverAnswersEndsWithItsMessage)
{
    LocalFeedServer server({}, true);
    QTemporaryDir config;
    fw::SeamOverride seams;
    QList<fw::MessageDialogRequest> shown;
    seams->messageDialog = [&](const fw::MessageDialogRequest& request) {
        shown << request;
        return 0;
    };
    fw::SUUpdaterMBS updater(
        setupFor(server, config, std::make_shared<fw::NetworkFeedLoader>(300)));
    updater.checkForUpdates();
    // The answer can come only through the event loop, so the check is still running when
    // checkForUpdates() returns.
    EXPECT_TRUE(updater.isChecking());
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !shown.isEmpty(); }));
    EXPECT_FALSE(updater.isChecking());
    EXPECT_EQ(shown[0].message, "Could not check for updates.");
    // The updater puts the loader's error in front of its own advice, so a change to the loader's
    // wording shows here as well as in the fetch test above.
    EXPECT_EQ(shown[0].explanation,
              "The update server did not answer in time. Please try again later.");
}
