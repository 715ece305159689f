#pragma once
// The thread of one page of the automatic check: renders and compares like the render
// thread, but at low priority with a pause of 500 ms after each document's page, without
// the difference-only run, the timing lines and the overlay; only the count reaches the
// engine. A page that cannot be rendered hands back no pictures with failureText set.
//
// The check never delays the page the user looks at: its work waits behind interactive work
// on the workers, and while the current page renders the engine holds the check
// (holdForInteractive: the stage in progress is cancelled where it stands and the thread is
// suspended). Once released, the thread does the cut-short stage again, so the count is the
// same as without the interruption.

#include "engine/clsPDFRasterThread.h"

class clsPDFRasterThreadNice : public clsPDFRasterThread {
public:
    // Each pause gives the interactive render and the user interface the processor.
    static constexpr int kPauseMilliseconds = 500;

    clsPDFRasterThreadNice() : clsPDFRasterThread(EngineClassInfo::rasterThreadNice()) {}

    void doRender() override;

    // On the main thread, while the thread runs. Holding an already held thread, or
    // releasing one that is not held, does nothing.
    void holdForInteractive();
    void releaseAfterInteractive();

protected:
    std::shared_ptr<fw::Picture> makeDiffPic(const std::shared_ptr<fw::Picture>& a,
                                             const std::shared_ptr<fw::Picture>& b,
                                             qint32& count) override;
    fw::WorkPriority workPriority() const override { return fw::WorkPriority::Background; }

private:
    // Runs `stage` until it is not cut short by a hold; its result.
    template <class Stage>
    bool resumable(Stage stage);
};
