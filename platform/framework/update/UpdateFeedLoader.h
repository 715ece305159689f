#pragma once
// What the updater needs of the network: whether a feed address can be fetched at all, and
// the fetch of one feed document. The program's loader is NetworkFeedLoader (Qt Network);
// tests hand the updater a loader of their own.
//
// Main thread only. fetch() returns at once; its `done` runs later on the main thread,
// exactly once per fetch, unless the fetch is cancelled or the loader destroyed first.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

namespace fw {

struct FeedFetchResult {
    bool ok = false;
    QByteArray body; // the document, when ok
    QString error;   // why there is none, in words for the user, when not ok
};

class UpdateFeedLoader {
public:
    virtual ~UpdateFeedLoader();

    // Whether this loader can fetch `feed` at all (its scheme is supported and what it needs,
    // TLS for https, is present). Asked once, before any fetch.
    virtual bool canLoad(const QUrl& feed) const = 0;
    // Starts fetching `feed`; a fetch still running is cancelled first.
    virtual void fetch(const QUrl& feed, std::function<void(FeedFetchResult)> done) = 0;
    // Gives up the fetch in progress; its `done` never runs.
    virtual void cancel() = 0;
};

} // namespace fw
