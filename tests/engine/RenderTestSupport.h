#pragma once
// Helpers of the render-thread tests: the real bundles, documents written by the test, render
// threads whose hand-backs the test sees and whose inner steps it can call, a recorder of the
// diagnostics log, and a fresh engine over a settings store of the test's own.

#include "PdfFixture.h"
#include "core/modDebug.h"
#include "core/pdfRasterizationParams.h"
#include "engine/clsPDFRasterThread.h"
#include "engine/clsPDFRasterThreadNice.h"
#include "framework/files/FolderItem.h"
#include "framework/graphics/Picture.h"
#include "framework/seams/Seams.h"
#include "pdf/CGPDFDocumentMBS.h"

#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

class clsPDFRasterizationManager;

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace rendertest {

using namespace std::chrono_literals;

// Loads the program's bundles (built beside it) into the plug-in table, once per program.
bool bundlesLoaded();

// A document written from the page specs under `name`, opened; nullptr when it did not open.
std::shared_ptr<CGPDFDocumentMBS> openPdf(const QString& name,
                                          const std::vector<pdftest::PageSpec>& pages);
std::shared_ptr<CGPDFDocumentMBS> openTestData(const QString& fileName);
std::shared_ptr<CGPDFDocumentMBS> openPath(const QString& path);

// Settings for the tests: factor 1, media box, exact colour comparison, no bands, no
// offsets, red differences.
modGlobals::pdfRasterizationParams exactParams();

// Red, green and blue of one pixel.
struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
Rgb rgbAt(const fw::Picture& picture, int x, int y);
void fill(fw::Picture& picture, Rgb colour);
std::shared_ptr<fw::Picture> solid(int width, int height, Rgb colour);
std::ostream& operator<<(std::ostream& out, const Rgb& c);

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};

// What a run handed to the engine.
struct HandBack {
    std::shared_ptr<fw::Picture> p1, p2, diff;
    qint32 count = 0;
    QString failure;
};

// A render or check thread that records each hand-back (and passes it on to the engine when
// asked to) and lets the test reach its protected parts.
template <class Base>
class Probe : public Base {
public:
    ~Probe() override { this->Kill(); }

    using Base::formatSeconds;
    using Base::p1Grey;
    using Base::p1Rendered;
    using Base::p2Grey;

    std::shared_ptr<fw::Picture> diffPic(const std::shared_ptr<fw::Picture>& a,
                                         const std::shared_ptr<fw::Picture>& b, qint32& count)
    {
        return this->makeDiffPic(a, b, count);
    }
    // Sets the pages as a full run leaves them, before the difference picture.
    void setPages(std::shared_ptr<fw::Picture> page1, std::shared_ptr<fw::Picture> page2)
    {
        p1Rendered = page1;
        this->p1 = std::move(page1);
        this->p2ZeroOffsets = page2;
        this->p2 = std::move(page2);
        this->p1Grey = nullptr;
        this->p2Grey = nullptr;
    }

    std::vector<HandBack> handBacks;
    bool passToEngine = false;

protected:
    void handBack(std::shared_ptr<fw::Picture> pic1, std::shared_ptr<fw::Picture> pic2,
                  std::shared_ptr<fw::Picture> diff, qint32 count) override
    {
        handBacks.push_back({pic1, pic2, diff, count, this->failureText()});
        if (passToEngine)
            Base::handBack(std::move(pic1), std::move(pic2), std::move(diff), count);
    }
};
using RasterProbe = Probe<clsPDFRasterThread>;
using NiceProbe = Probe<clsPDFRasterThreadNice>;

// Runs the event loop (which gives the cooperative threads their turns) until `done` holds
// or a deadline far beyond any expected wait passes. Returns whether `done` held.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 60s);
// Runs the thread and waits until it has ended.
bool runToEnd(fw::Thread& thread);
// Whether the thread has not started or has ended.
bool idle(const fw::Thread& thread);

// A PDF of `pages` written to a temporary file of that name.
std::shared_ptr<fw::FolderItem> file(const QString& name,
                                     const std::vector<pdftest::PageSpec>& pages);

// The diagnostics lines logged while it exists.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const QStringList& lines() const;
    // The lines that begin with `prefix`.
    QStringList startingWith(const QString& prefix) const;
    // The timing lines ("... took ... seconds").
    QStringList timingLines() const;
    // Called with each line as it is logged, on the thread that logs it.
    void setOnLine(std::function<void(const QString&)> onLine);

private:
    class Receiver;
    std::shared_ptr<Receiver> m_receiver;
    bool m_wasOn;
};

// The bundles loaded, an empty settings store of the test's own, seams that record dialogs
// and the cursor, and a fresh engine whose render threads are probes that pass their results
// on.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    clsPDFRasterizationManager& engine();
    // Releases the engine as the program does at its end; engine() is not to be used after.
    void releaseEngine();
    // The render threads the engine was given, newest last.
    std::vector<std::shared_ptr<RasterProbe>> rasterThreads;
    std::vector<std::shared_ptr<NiceProbe>> checkThreads;
    std::vector<fw::MessageDialogRequest> dialogs;
    fw::SeamOverride seams;

private:
    QTemporaryDir m_config;
    QByteArray m_savedConfigHome;
    bool m_hadConfigHome = false;
    std::shared_ptr<clsPDFRasterizationManager> m_engine;
};

} // namespace rendertest
