#pragma once
// Helpers shared by the cooperative-thread tests: a thread with its body given as a lambda,
// event-loop drivers, and a stand-in for the unhandled-exception handler.

#include "../../support/EventPump.h"
#include "framework/base/UnhandledException.h"
#include "framework/threads/Thread.h"

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace fw::test {

using namespace std::chrono_literals;

class LambdaThread : public Thread {
public:
    explicit LambdaThread(std::function<void(LambdaThread&)> body = {}) : m_body(std::move(body)) {}
    ~LambdaThread() override { Kill(); } // the body's frames use m_body
    void setBody(std::function<void(LambdaThread&)> body) { m_body = std::move(body); }

protected:
    void Event_Run() override
    {
        if (m_body)
            m_body(*this);
    }

private:
    std::function<void(LambdaThread&)> m_body;
};

// Runs the event loop until `done` holds or the deadline passes; returns whether `done` held.
inline bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s)
{
    return testsupport::runEventsUntil(done, limit);
}

inline void runEventsFor(std::chrono::milliseconds span)
{
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sets a flag when it goes out of scope: shows that a killed thread's stack was unwound.
struct SetOnDestruction {
    bool& flag;
    ~SetOnDestruction() { flag = true; }
};

// Collects what reaches the unhandled-exception handler, and where, while it exists.
class CapturedUnhandled {
public:
    CapturedUnhandled()
    {
        setUnhandledExceptionHandler([this](std::exception_ptr error) {
            errors.push_back(error);
            threadAtReport.push_back(Thread::current());
            return true;
        });
    }
    ~CapturedUnhandled() { setUnhandledExceptionHandler({}); }
    CapturedUnhandled(const CapturedUnhandled&) = delete;
    CapturedUnhandled& operator=(const CapturedUnhandled&) = delete;

    std::vector<std::exception_ptr> errors;
    std::vector<Thread*> threadAtReport;
};

// Lets a worker go on once the test says so; gives up after a long while so a broken test
// fails instead of hanging.
struct Gate {
    std::atomic<bool> open{false};
    void waitOpen() const
    {
        for (int i = 0; i < 4000 && !open; ++i)
            std::this_thread::sleep_for(5ms);
    }
};

} // namespace fw::test
