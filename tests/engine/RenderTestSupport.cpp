/*
 * Builds what the render tests stand on: opened PDF documents, plain pictures, a log recorder and
 * the fixture around the engine. Documents pass from page specs through a temporary file to the
 * same opening call that the program's test data uses. Threads are started here and then driven by
 * pumping events until they report NotRunning. The fixture swaps process-wide state (the
 * environment, preferences, thread factories and singleton) before it asks for the engine, and
 * TearDown undoes this in an order that lets late events still reach the fixture.
 */
#include "RenderTestSupport.h"

#include "EventPump.h"
#include "core/PluginTable.h"
#include "core/modGlobals.h"
#include "core/rcXMLPrefs.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/files/FolderItem.h"
#include "pdf/CGOpenPDFDocumentMBS.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <ostream>

namespace rendertest {

bool bundlesLoaded()
{
    // The static is initialised on the first call only, so a failed load is remembered too and
    // later calls return false without trying again.
    static const bool loaded = [] {
        PluginTable::setFolder(QStringLiteral(QV_PLUGIN_DIR));
        return PluginTable::load();
    }();
    return loaded;
}

std::shared_ptr<CGPDFDocumentMBS> openPath(const QString& path)
{
    return CGOpenPDFDocumentMBS(fw::FolderItem::FromPath(path));
}

std::shared_ptr<CGPDFDocumentMBS> openPdf(const QString& name,
                                          const std::vector<pdftest::PageSpec>& pages)
{
    return openPath(pdftest::writeTempFile(name, pdftest::makePdf(pages)));
}

std::shared_ptr<CGPDFDocumentMBS> openTestData(const QString& fileName)
{
    return openPath(pdftest::testData(fileName));
}

modGlobals::pdfRasterizationParams exactParams()
{
    modGlobals::pdfRasterizationParams p;
    p.diffColor = fw::Color::rgb(255, 0, 0);
    p.pdfBoxIndex = 3;
    p.toleranceVal = 0;
    // One pixel per point: a 612 × 792 page gives a picture of that size, and a 10 × 10 point
    // square counts as 100 differing pixels.
    p.rasterFactor = 1;
    p.comparisonMode = 1;
    return p;
}

Rgb rgbAt(const fw::Picture& picture, int x, int y)
{
    const fw::Color c = picture.pixel(x, y);
    return {c.red(), c.green(), c.blue()};
}

void fill(fw::Picture& picture, Rgb colour)
{
    // The casts keep only the low eight bits, so components must lie in 0 to 255; 256 would become
    // 0.
    picture.graphics().setForeColor(fw::Color::rgb(static_cast<std::uint8_t>(colour.red),
                                                   static_cast<std::uint8_t>(colour.green),
                                                   static_cast<std::uint8_t>(colour.blue)));
    picture.graphics().FillRect(0, 0, picture.width(), picture.height());
}

std::shared_ptr<fw::Picture> solid(int width, int height, Rgb colour)
{
    auto picture = fw::Picture::create(width, height, 32);
    fill(*picture, colour);
    return picture;
}

// Must stay in the namespace of Rgb, where GoogleTest finds it by argument-dependent lookup to
// print failed comparisons.
std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << '(' << c.red << ", " << c.green << ", " << c.blue << ')';
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    return testsupport::runEventsUntil(done, limit);
}

bool runToEnd(fw::Thread& thread)
{
    // Run comes before the wait because a thread that was not started is also NotRunning. A false
    // result means the limit passed, and the thread may still be running.
    thread.Run();
    return pumpUntil([&thread] { return thread.state() == fw::Thread::State::NotRunning; });
}

bool idle(const fw::Thread& thread)
{
    return thread.state() == fw::Thread::State::NotRunning;
}

std::shared_ptr<fw::FolderItem> file(const QString& name,
                                     const std::vector<pdftest::PageSpec>& pages)
{
    return fw::FolderItem::FromPath(pdftest::writeTempFile(name, pdftest::makePdf(pages)));
}

class LogRecorder::Receiver : public ifDebugReceiver {
public:
    void handleMessage(const QString& message) override
    {
        // Stored before the callback, so the line is kept even when the callback kills the thread
        // that is logging and the call never returns here.
        lines.append(message);
        if (onLine)
            onLine(message);
    }
    QStringList lines;
    std::function<void(const QString&)> onLine;
};

LogRecorder::LogRecorder()
    : m_receiver(std::make_shared<Receiver>()), m_wasOn(modDebug::gDebuggingON)
{
    modDebug::gDebuggingON = true;
    // The destructor needs this same receiver to unsubscribe, so the recorder keeps it for its
    // whole life.
    modDebug::subscribe(m_receiver);
}

LogRecorder::~LogRecorder()
{
    modDebug::unSubscribe(m_receiver.get());
    // Puts back the earlier value rather than false, so a recorder nested in another leaves
    // logging on for the outer one.
    modDebug::gDebuggingON = m_wasOn;
}

const QStringList& LogRecorder::lines() const
{
    return m_receiver->lines;
}

QStringList LogRecorder::startingWith(const QString& prefix) const
{
    QStringList found;
    for (const QString& line : m_receiver->lines) {
        if (line.startsWith(prefix))
            found.append(line);
    }
    return found;
}

QStringList LogRecorder::timingLines() const
{
    QStringList found;
    for (const QString& line : m_receiver->lines) {
        // Both parts must match: "Picture 1 took 0.2 seconds" counts, while a line that merely
        // mentions " took " does not.
        if (line.contains(QLatin1String(" took ")) && line.endsWith(QLatin1String(" seconds")))
            found.append(line);
    }
    return found;
}

void LogRecorder::setOnLine(std::function<void(const QString&)> onLine)
{
    m_receiver->onLine = std::move(onLine);
}

void RenderTest::SetUp()
{
    ASSERT_TRUE(bundlesLoaded()) << "the bundles were not found in " << QV_PLUGIN_DIR;
    ASSERT_TRUE(m_config.isValid());
    // Noted separately because qgetenv returns an empty value both for an unset variable and for
    // one set to nothing.
    m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(QStringLiteral("Render test"), false);
    seams->setCursor = [](fw::CursorKind) {};
    seams->messageDialog = [this](const fw::MessageDialogRequest& request) {
        dialogs.push_back(request);
        // Answers at once, so no test waits for a user; the request stays in dialogs for checking.
        return 0;
    };
    // An engine left from before would keep its own threads, so it goes first, and the factories
    // are in place before the new one is made.
    clsPDFRasterizationManager::releaseSingletonInstance();
    clsPDFRasterizationManager::setThreadFactories(
        [this] {
            auto thread = std::make_shared<RasterProbe>();
            // Without this the probe would only record its results and the engine would never
            // receive them.
            thread->passToEngine = true;
            rasterThreads.push_back(thread);
            return thread;
        },
        [this] {
            auto thread = std::make_shared<NiceProbe>();
            thread->passToEngine = true;
            checkThreads.push_back(thread);
            return thread;
        });
    m_engine = clsPDFRasterizationManager::getSingletonInstance();
}

void RenderTest::TearDown()
{
    // The fixture's own reference goes first, since it would keep the engine alive after the
    // singleton lets go of it.
    m_engine.reset();
    clsPDFRasterizationManager::releaseSingletonInstance();
    // What the runs posted (alerts) is shown to the recording seam before the test ends.
    QCoreApplication::processEvents();
    // A second pass gives a turn to whatever the handlers of the first one posted.
    QCoreApplication::processEvents();
    // The factories capture this fixture, so they must not outlive it.
    clsPDFRasterizationManager::setThreadFactories({}, {});
    rasterThreads.clear();
    checkThreads.clear();
    modGlobals::gThePrefs.reset();
    if (m_hadConfigHome)
        qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

clsPDFRasterizationManager& RenderTest::engine()
{
    return *m_engine;
}

void RenderTest::releaseEngine()
{
    // TearDown repeats both steps, so they also run when no engine is left.
    m_engine.reset();
    clsPDFRasterizationManager::releaseSingletonInstance();
}

} // namespace rendertest
