#pragma once
// The points on the workers where a render request's work looks whether it was cancelled:
// a page taken from the queue, a page about to be drawn, the difference picture begun. A
// watcher may be told of each (the tests cancel a request at a known point this way); the
// program sets none, and then passing a point costs one lock.
//
// setWatcher on the GUI thread while no work runs; reached on the workers.

#include "framework/base/Cancellation.h"

#include <functional>

class WorkStage {
public:
    enum class Point { PageQueued, PageDrawing, DifferenceBegun };
    // `documentNumber` is 1 or 2 for the pages, 0 for the difference; `request` is the work's
    // cancellation as it stands.
    using Watcher =
        std::function<void(Point point, int documentNumber, const fw::Cancellation& request)>;

    static void setWatcher(Watcher watcher);
    static void reached(Point point, int documentNumber, const fw::Cancellation& request);
};
