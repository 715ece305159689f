#pragma once
// Runs the event loop, where the cooperative threads and worker completions are delivered,
// until a condition holds or a deadline far beyond any expected wait passes (the tests run on
// loaded machines). Returns whether the condition held.

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>

namespace testsupport {

inline bool runEventsUntil(const std::function<bool()>& done,
                           std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || std::chrono::steady_clock::now() >= deadline)
            loop.quit();
    });
    poll.start(1);
    if (!done())
        loop.exec();
    return done();
}

} // namespace testsupport
