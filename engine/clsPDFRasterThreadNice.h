#pragma once
// The thread of one page of the automatic check: renders and compares like the render
// thread, but at low priority with a pause of 500 ms after each document's page, without
// the difference-only run, the timing lines and the overlay; only the count reaches the
// engine. A page that cannot be rendered hands back no pictures with failureText set.

#include "engine/clsPDFRasterThread.h"

class clsPDFRasterThreadNice : public clsPDFRasterThread {
public:
    // Each pause gives the interactive render and the user interface the processor.
    static constexpr int kPauseMilliseconds = 500;

    clsPDFRasterThreadNice() : clsPDFRasterThread(EngineClassInfo::rasterThreadNice()) {}

    void doRender() override;

protected:
    std::shared_ptr<fw::Picture> makeDiffPic(const std::shared_ptr<fw::Picture>& a,
                                              const std::shared_ptr<fw::Picture>& b,
                                              qint32& count) override;
};
