#pragma once
// Hands long work (rendering a page) to a worker OS thread and waits for its result without
// blocking the user interface or the other cooperative threads.

#include "framework/threads/Thread.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace fw {

// Inside a cooperative thread: runs `work` on a worker, lets the thread wait (state Waiting)
// and returns the result, or rethrows what `work` threw. Elsewhere: runs `work` at once.
// `work` runs on another OS thread: it must touch nothing that the GUI thread may change
// meanwhile, and it may not outlive what it captures by reference unless the caller keeps it
// alive (a killed thread stops waiting but the work runs to its end).
template <class Work>
auto runOnWorker(Work&& work) -> std::invoke_result_t<std::decay_t<Work>&>
{
    using Result = std::invoke_result_t<std::decay_t<Work>&>;
    static_assert(!std::is_reference_v<Result>, "the result is carried across threads by value");
    // Shared, so that the worker keeps both alive if the waiting thread is killed.
    const auto task = std::make_shared<std::decay_t<Work>>(std::forward<Work>(work));
    if constexpr (std::is_void_v<Result>) {
        Thread::waitForWorker([task] { std::invoke(*task); });
    } else {
        const auto result = std::make_shared<std::optional<Result>>();
        Thread::waitForWorker([task, result] { result->emplace(std::invoke(*task)); });
        return std::move(**result);
    }
}

} // namespace fw
