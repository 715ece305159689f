#pragma once
// The difference picture of a full run, built by the worker that finishes the second of the
// two pages, right after it. Built by the render thread instead, it would cost two hand-offs:
// the worker wakes the render thread on the GUI thread only to have it hand the pictures to a
// worker again.
//
// Both page workers report here once their page is done (drawn, failed or cancelled). The
// second report builds the difference picture, with the overlay, when both pages have
// pictures and its page's work was not cancelled; otherwise nothing is built and the render
// thread builds the picture itself as before (or not at all, when the run ends there). The
// render thread collects what was built after it has taken both pages: a page's job is done
// only after its report has returned.
//
// Thread-safe: pageDone on the two page workers, take on the render thread afterwards.

#include "core/pdfRasterizationParams.h"
#include "engine/DiffPictureBuilder.h"
#include "framework/base/Cancellation.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class DiffAfterPages {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Built {
        DiffPictureBuilder::Output output;
        std::chrono::steady_clock::duration time{}; // by the clock given
    };

    // `clock` is read on the worker that builds the picture.
    DiffAfterPages(const modGlobals::pdfRasterizationParams& params, Clock clock);

    // On a page worker: document `documentNumber`'s page is done; `picture` and `grey` are
    // null when it has none. `stop` is that page's cancellation.
    void pageDone(int documentNumber, std::shared_ptr<fw::Picture> picture,
                  std::shared_ptr<fw::Picture> grey, fw::Cancellation& stop);

    // On a page worker: whether the other page has reported already, so that this page's
    // report will build the difference picture (which greys a page that comes without its
    // grey picture in the comparison's own pass).
    bool otherPageDone() const;

    // On the render thread, once both pages were taken: what was built, if anything. Rethrows
    // what the build threw (a plug-in member missing, memory run out).
    std::optional<Built> take();

private:
    mutable std::mutex m_mutex;
    int m_pagesDone = 0;
    DiffPictureBuilder::Input m_input;
    Clock m_clock;
    std::optional<Built> m_built;
    std::exception_ptr m_error;
};
