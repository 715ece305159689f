#pragma once
// An update feed loader that answers from the test: it counts the fetches and keeps the last
// one's callback, which the test calls (answer) or leaves hanging. canLoad answers `usable`.

#include "framework/update/UpdateFeedLoader.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class FakeFeedLoader : public fw::UpdateFeedLoader {
public:
    bool canLoad(const QUrl&) const override { return usable; }
    void fetch(const QUrl& feed, std::function<void(fw::FeedFetchResult)> done) override
    {
        ++fetches;
        lastFeed = feed;
        pending = std::move(done);
    }
    void cancel() override { pending = nullptr; }

    // Hands the pending fetch its result; false when none is pending.
    bool answer(fw::FeedFetchResult result)
    {
        auto done = std::move(pending);
        pending = nullptr;
        if (!done)
            return false;
        done(std::move(result));
        return true;
    }
    bool answerBody(const QByteArray& body) { return answer({true, body, {}}); }

    bool usable = true;
    int fetches = 0;
    QUrl lastFeed;
    std::function<void(fw::FeedFetchResult)> pending;
};
