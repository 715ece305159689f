/*
 * Runs engine tests against scripted threads instead of real rendering. A test writes its wishes
 * into the one object script() returns; each doRender reads them, appends what it was asked for to
 * the run lists and reports through rasterizationComplete. SetUp resets that script and installs
 * the thread factories, settings and seams before it fetches the engine, so the engine starts with
 * all of them in place. Threads get their turns from the event loop, so a test must pump it before
 * looking at results.
 */
#include "ManagerTestSupport.h"

#include "EventPump.h"

#include <QCoreApplication>
#include <algorithm>

namespace enginetest {

ThreadScript& script()
{
    static ThreadScript s;
    return s;
}

RunRecord ScriptedRenderThread::record() const
{
    return {pdf1Page, pdf2Page, doDiffPicOnly, theParams, Priority(), pdf1.get(), workCancelled()};
}

void ScriptedRenderThread::doRender()
{
    m_failureText.clear();
    script().renderRuns.push_back(record());
    while (script().holdRenders)
        Sleep(1);
    if (script().insideRender) {
        // Called through a copy, as the step may clear or replace insideRender while it is still
        // running.
        const auto step = script().insideRender;
        step();
        script().renderRunsAfterStep.push_back(record());
    }
    auto engine = clsPDFRasterizationManager::getSingletonInstance();
    if (!script().renderFailure.isEmpty()) {
        m_failureText = script().renderFailure;
        engine->rasterizationComplete(this, nullptr, nullptr, nullptr, 0);
        return;
    }
    std::shared_ptr<fw::Picture> pic1, pic2;
    if (script().renderPagePictures) {
        pic1 = fw::Picture::create(2, 2);
        pic2 = fw::Picture::create(2, 2);
    }
    // pdf1Page is read after the hold and the step, so the count follows the page the thread has
    // now: 1003 for page 3, even if the run was recorded with another.
    engine->rasterizationComplete(this, pic1, pic2, fw::Picture::create(2, 2),
                                  renderCountFor(pdf1Page));
}

void ScriptedCheckThread::doRender()
{
    m_failureText.clear();
    script().checkRuns.push_back({pdf1Page, pdf2Page, doDiffPicOnly, theParams, Priority()});
    // Compared anew at each turn, so changing holdCheckPage lets the run go on.
    while (script().holdCheckPage == pdf1Page)
        Sleep(1);
    const auto& failing = script().failingCheckPages;
    if (std::find(failing.begin(), failing.end(), pdf1Page) != failing.end())
        m_failureText = QStringLiteral("page %1 is missing").arg(pdf1Page);
    const auto it = script().checkCounts.find(pdf1Page);
    // A page without an entry counts 0. With 5 entered for page 2, that page reports 5, or 0 if it
    // is also listed as failing.
    const qint32 count = it == script().checkCounts.end() ? 0 : it->second;
    // The check's pictures never reach the engine's current page.
    clsPDFRasterizationManager::getSingletonInstance()->rasterizationComplete(
        this, fw::Picture::create(3, 3), fw::Picture::create(3, 3), fw::Picture::create(3, 3),
        m_failureText.isEmpty() ? count : 0);
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    return testsupport::runEventsUntil(done, limit);
}

void runInModalLoop(const std::function<void()>& meanwhile)
{
    QEventLoop modal;
    // Only queued here, so it fires once exec is running; a quit before exec would be lost and the
    // loop would never end.
    QTimer::singleShot(0, &modal, [&] {
        meanwhile();
        modal.quit();
    });
    modal.exec();
}

bool allThreadsIdle()
{
    return std::all_of(script().threads.begin(), script().threads.end(), [](const auto& weak) {
        // Only weak references are kept, so a thread already destroyed counts as idle, as does an
        // empty list.
        const auto thread = weak.lock();
        return !thread || thread->state() == fw::Thread::State::NotRunning;
    });
}

bool pumpUntilIdle()
{
    // Taken before the posted events run: the result speaks of the threads, not of work those
    // events start.
    const bool idle = pumpUntil(allThreadsIdle);
    // What the threads posted (alerts) runs now.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return idle;
}

int countOf(const std::vector<std::string>& log, const std::string& line)
{
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

std::shared_ptr<fw::FolderItem> pdfFile(const QString& name,
                                        const std::vector<pdftest::PageSpec>& pages)
{
    return fw::FolderItem::FromPath(pdftest::writeTempFile(name, pdftest::makePdf(pages)));
}

std::shared_ptr<fw::FolderItem> pdfWithPages(const QString& name, int pages)
{
    return pdfFile(name, std::vector<pdftest::PageSpec>(static_cast<size_t>(pages)));
}

void ManagerTest::SetUp()
{
    ASSERT_TRUE(m_config.isValid());
    // Kept apart from the value, because qgetenv gives an empty array both for an unset and for an
    // empty variable.
    m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(QStringLiteral("Engine test"), false);

    script() = ThreadScript{};
    clsPDFRasterizationManager::releaseSingletonInstance();
    clsPDFRasterizationManager::setThreadFactories(
        [] {
            auto thread = std::make_shared<ScriptedRenderThread>();
            script().threads.push_back(thread);
            return thread;
        },
        [] {
            auto thread = std::make_shared<ScriptedCheckThread>();
            script().threads.push_back(thread);
            return thread;
        });
    m_seams->setCursor = [this](fw::CursorKind kind) { cursors.push_back(kind); };
    m_seams->messageDialog = [this](const fw::MessageDialogRequest& request) {
        dialogs.push_back(request);
        return 0;
    };
    m_engine = clsPDFRasterizationManager::getSingletonInstance();
}

void ManagerTest::TearDown()
{
    // The fixture's own reference must go too, or the engine would outlive the release below.
    m_engine.reset();
    clsPDFRasterizationManager::releaseSingletonInstance();
    // Alerts a test's renders posted are shown (to the recording seam) before it ends.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    clsPDFRasterizationManager::setThreadFactories({}, {});
    modGlobals::gThePrefs.reset();
    if (m_hadConfigHome)
        qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

clsPDFRasterizationManager& ManagerTest::freshEngine()
{
    m_engine.reset();
    clsPDFRasterizationManager::releaseSingletonInstance();
    m_engine = clsPDFRasterizationManager::getSingletonInstance();
    return *m_engine;
}

void ManagerTest::openDocuments(int pages1, int pages2)
{
    // The name carries the page count, so documents of different lengths get different files,
    // while equal counts share a name.
    engine().setPDF1(pdfWithPages(QStringLiteral("pages%1.pdf").arg(pages1), pages1));
    engine().setPDF2(pdfWithPages(QStringLiteral("pages%1.pdf").arg(pages2), pages2));
    ASSERT_TRUE(engine().getPDFsValid());
    settle();
}

void ManagerTest::settle()
{
    // On a timeout this leaves only settle, with the records uncleared. Dialogs and the script's
    // settings are kept in either case.
    ASSERT_TRUE(pumpUntilIdle());
    log.clear();
    cursors.clear();
    script().renderRuns.clear();
    script().renderRunsAfterStep.clear();
    script().checkRuns.clear();
}

} // namespace enginetest
