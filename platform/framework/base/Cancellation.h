#pragma once
// A request's "give up" signal, shared by everything that works for the request: the code that
// owns the request cancels it when a newer one replaces it, and the work checks it where it
// can stop (before it starts, between bands) or hooks itself in, so that work running inside a
// library that polls a flag of its own (MuPDF's abort cookie) hears of it at once.
//
// Thread-safe: cancelled on the GUI thread, read and hooked on worker threads.

#include <atomic>
#include <functional>
#include <list>
#include <mutex>

namespace fw {

class Cancellation {
public:
    class Hook;

    Cancellation() = default;
    Cancellation(const Cancellation&) = delete;
    Cancellation& operator=(const Cancellation&) = delete;

    // Marks the request cancelled and runs every hook in place once. Later calls do nothing.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(std::memory_order_acquire); }

    // Runs `onCancel` when the request is cancelled while the returned hook lives (at once,
    // on this thread, when it already is). `onCancel` runs on the cancelling thread and must
    // be quick; once the hook is gone it is never called again.
    [[nodiscard]] Hook whenCancelled(std::function<void()> onCancel);

private:
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex; // guards m_hooks and keeps a hook from going while it runs
    std::list<std::function<void()>> m_hooks;
};

class Cancellation::Hook {
public:
    Hook() = default;
    ~Hook() { release(); }
    Hook(Hook&& other) noexcept;
    Hook& operator=(Hook&&) = delete;
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

private:
    friend class Cancellation;
    Hook(Cancellation* owner, std::list<std::function<void()>>::iterator entry)
        : m_owner(owner), m_entry(entry)
    {
    }
    void release();

    Cancellation* m_owner = nullptr;
    std::list<std::function<void()>>::iterator m_entry;
};

} // namespace fw
