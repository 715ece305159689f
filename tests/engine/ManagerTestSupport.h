#pragma once
// A fresh engine for every test, with render and check threads whose results the test
// scripts: they record what each run was asked for, may be held in progress until the test
// lets them go on (so a run can be killed, or overlap another, while it waits), and report
// pictures and counts through the engine's rasterizationComplete like the real threads.
// Documents are real PDF files written with the page counts and boxes a test chooses.

#include "PdfFixture.h"
#include "core/modGlobals.h"
#include "core/rcXMLPrefs.h"
#include "engine/clsPDFRasterThread.h"
#include "engine/clsPDFRasterThreadNice.h"
#include "engine/clsPDFRasterizationManager.h"
#include "engine/ifPDFRasterListener.h"
#include "framework/files/FolderItem.h"
#include "framework/graphics/Picture.h"
#include "framework/seams/Seams.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {

using namespace std::chrono_literals;

// What one run was handed through setProps.
struct RunRecord {
    qint32 page1 = 0;
    qint32 page2 = 0;
    bool diffOnly = false;
    modGlobals::pdfRasterizationParams params;
    int priority = 0;
    const CGPDFDocumentMBS* pdf1 = nullptr;
    bool workCancelled = false;
};

// What the scripted threads do; reset for every test.
struct ThreadScript {
    // Render thread: while set, every run waits after recording its request, until the test
    // clears it. A run the test has seen start is then still in progress however slow the
    // machine; killing the thread ends the wait.
    bool holdRenders = false;
    // Render thread: called on the thread inside every run, once the run has recorded its
    // request and holdRenders let it go (a test opens a modal loop there, as a listener's
    // alert would); what the run sees when it returns goes to renderRunsAfterStep.
    std::function<void()> insideRender;
    // Render thread: a non-empty text makes the run fail with it.
    QString renderFailure;
    // Render thread: whether the run hands back pictures of the pages (a difference-only
    // run of the real thread hands back none).
    bool renderPagePictures = true;
    // Check thread: the run for this page of PDF 1 is held the same way (0: none); count per
    // page of PDF 1, and pages that fail.
    qint32 holdCheckPage = 0;
    std::map<qint32, qint32> checkCounts;
    std::vector<qint32> failingCheckPages;

    std::vector<RunRecord> renderRuns;
    std::vector<RunRecord> renderRunsAfterStep;
    std::vector<RunRecord> checkRuns;
    // Every thread object the engine was given, to wait until all are idle.
    std::vector<std::weak_ptr<fw::Thread>> threads;
};

ThreadScript& script();

// The count a scripted render reports for a page of PDF 1: tells which request's results
// the engine kept.
inline qint32 renderCountFor(qint32 page1)
{
    return 1000 + page1;
}

class ScriptedRenderThread : public clsPDFRasterThread {
public:
    ~ScriptedRenderThread() override { Kill(); }
    void doRender() override;

private:
    RunRecord record() const;
};

class ScriptedCheckThread : public clsPDFRasterThreadNice {
public:
    ~ScriptedCheckThread() override { Kill(); }
    void doRender() override;
};

// Runs the event loop (which gives the cooperative threads their turns) until `done` holds
// or a deadline far beyond any expected wait passes. Returns whether `done` held.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s);
// Runs the event loop until every scripted thread has ended and the posted events are done.
bool pumpUntilIdle();
bool allThreadsIdle();

// A modal loop of its own, as a window's alert runs one: `meanwhile` runs from the loop's
// first turn, then the loop ends and this returns.
void runInModalLoop(const std::function<void()>& meanwhile);

// One line per call, "<name>:<method>(<arguments>)", in a log shared by several listeners
// so the order between them shows.
class RecordingListener : public ifPDFRasterListener {
public:
    RecordingListener(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log)
    {
    }

    void autoCheckCancelled(bool flag) override
    {
        add("autoCheckCancelled(" + std::string(flag ? "true" : "false") + ")");
    }
    void autoCheckComplete(const std::vector<qint32>& results) override
    {
        std::string text;
        for (qint32 value : results)
            text += (text.empty() ? "" : ",") + std::to_string(value);
        add("autoCheckComplete(" + text + ")");
    }
    void autoCheckProgress(qint32 numPages, qint32 page, qint32 count) override
    {
        add("autoCheckProgress(" + std::to_string(numPages) + "," + std::to_string(page) + ","
            + std::to_string(count) + ")");
    }
    void newPixReady() override { add("newPixReady"); }
    void paramsChanged() override { add("paramsChanged"); }
    void uomChanged(qint32 uom) override { add("uomChanged(" + std::to_string(uom) + ")"); }

    // Runs after this listener has logged a call (a listener that leaves, for instance).
    std::function<void(const std::string& event)> afterCall;

private:
    void add(const std::string& event)
    {
        m_log.push_back(m_name + ":" + event);
        if (afterCall)
            afterCall(event);
    }

    std::string m_name;
    std::vector<std::string>& m_log;
};

// How many lines of the log are exactly `line`.
int countOf(const std::vector<std::string>& log, const std::string& line);

// A PDF of `pages` US-letter pages, written once per test program under `name`.
std::shared_ptr<fw::FolderItem> pdfWithPages(const QString& name, int pages);
std::shared_ptr<fw::FolderItem> pdfFile(const QString& name,
                                        const std::vector<pdftest::PageSpec>& pages);

// The engine under test: a new one for each test, over an empty settings store of the
// test's own (or none), with the scripted threads, the cursor and dialogs recorded.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new engine reading the current store (replaces the one the test had).
    clsPDFRasterizationManager& freshEngine();
    clsPDFRasterizationManager& engine() { return *m_engine; }

    // Opens both documents (PDF 1 with pages1 pages, PDF 2 with pages2) and waits until the
    // renders that opening requests are done; the log and the run records start empty then.
    void openDocuments(int pages1, int pages2);
    void settle();

    std::vector<std::string> log;
    std::vector<fw::CursorKind> cursors;
    std::vector<fw::MessageDialogRequest> dialogs;

private:
    QTemporaryDir m_config;
    QByteArray m_savedConfigHome;
    bool m_hadConfigHome = false;
    fw::SeamOverride m_seams;
    std::shared_ptr<clsPDFRasterizationManager> m_engine;
};

} // namespace enginetest
