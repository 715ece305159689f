// The application object's lifecycle: Open, Close, Activate/Deactivate and the last stop for
// exceptions nothing else handled.

#include "app/App.h"

#include "about/winAbout.h"
#include "app/AppMenus.h"
#include "app/winDebug.h"
#include "core/PrefKeys.h"
#include "core/ProjectPictures.h"
#include "core/modDebug.h"
#include "core/modGlobals.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/app/MsgBox.h"
#include "framework/app/Window.h"
#include "framework/base/UnhandledException.h"
#include "framework/files/SpecialFolders.h"
#include "framework/seams/Seams.h"
#include "help/LumadocEngine.h"
#include "help/LumadocGlobals.h"

#include <algorithm>
#include <utility>

namespace {

const QString kCouldNotSave = QStringLiteral("Could not save application preferences");

// Status of a run ended by an error nothing could handle, so scripts and the desktop see that
// the program did not end normally.
constexpr int kFatalErrorStatus = 1;

// The picture view's zoom cursors are pictures of the program's own (the hands are Qt's).
void registerMagnifierCursors()
{
    const QPoint hotSpot(ProjectPictures::kMagnifierHotSpot, ProjectPictures::kMagnifierHotSpot);
    if (const auto larger = ProjectPictures::MagnifyLarger())
        fw::setCursorShape(fw::CursorKind::MagnifyLarger, larger->toQImage(), hotSpot);
    if (const auto smaller = ProjectPictures::MagnifySmaller())
        fw::setCursorShape(fw::CursorKind::MagnifySmaller, smaller->toQImage(), hotSpot);
}

} // namespace

void App::Event_Open()
{
    getCustomGraphic();
    initErrors();
    registerMagnifierCursors();
    modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(false);
    if (modGlobals::gThePrefs)
        mWindowsSynched = modGlobals::gThePrefs->getPref(PrefKeys::windowsSynched).BooleanValue();

    // The key as it is held right now: a developer starts the program with Shift down to
    // watch the log from the very first line.
    if (fw::seams().keyDown(fw::AsyncKey::Shift)) {
        modDebug::gDebuggingON = true;
        winDebug::instance();
    } else {
        modDebug::gDebuggingON = false;
    }

    // The page keys work from whichever window is in front, so both bars get them.
    const auto shortcut = [](const char* item, const char* keys) {
        AppMenus::forEachItem(QString::fromLatin1(item), [keys](fw::MenuItem& menuItem) {
            menuItem.setKeyboardShortcut(QString::fromLatin1(keys));
        });
    };
    shortcut("MoveNext", "PageDown");
    shortcut("MovePrevious", "PageUp");
    shortcut("MoveLast", "Cmd-PageDown");
    shortcut("MoveFirst", "Cmd-PageUp");

    LumadocGlobals::Lumadoc = std::make_shared<LumadocEngine>();
    winAbout::instance()->doStartup();
}

void App::Event_Close()
{
    if (!modGlobals::gThePrefs)
        return;
    modGlobals::gThePrefs->putPref(PrefKeys::windowsSynched, mWindowsSynched);
    // The engine's settings reach the store before the file is written.
    if (const auto engine = modGlobals::thePDFManager())
        engine->savePrefs();
    saveAppPrefs();
    if (!modGlobals::gThePrefs->savePrefsOK())
        modGlobals::doErrorAlert(QStringLiteral("Woops"), kCouldNotSave, nullptr, false);
}

void App::saveAppPrefs()
{
    if (modGlobals::gThePrefs && !modGlobals::gThePrefs->savePrefsOK())
        fw::MsgBox(kCouldNotSave);
}

void App::Event_Activate()
{
    const auto hidden = std::exchange(m_hiddenFloatingWindows, {});
    for (const auto& guarded : hidden) {
        fw::Window* const window = guarded.data();
        if (window != nullptr && !window->isClosed())
            window->show();
    }
}

void App::Event_Deactivate()
{
    // A hidden floating window has no place on the desktop (no taskbar entry, no dock icon)
    // from which the user could bring the program back: with no document window left on
    // screen, the floating ones (the controller among them) stay.
    const bool documentShown = std::any_of(windows().begin(), windows().end(), [](fw::Window* w) {
        return !w->isFloating() && !w->isClosed() && w->isVisible();
    });
    if (!documentShown)
        return;
    for (fw::Window* window : windows()) {
        if (window->isFloating() && window->isVisible()) {
            window->hide();
            m_hiddenFloatingWindows.append(window);
        }
    }
}

bool App::Event_UnhandledException(std::exception_ptr error)
{
    QStringList frames;
    try {
        std::rethrow_exception(error);
    } catch (const fw::RuntimeException& e) {
        frames = e.Stack();
    } catch (...) {
        // Anything else carries no call stack: the alert says the method is unknown.
    }
    modGlobals::doErrorAlert(
        QStringLiteral("Woops. A fatal error occured. Please report the information below to "
                       "Halvorn Systems Support.:"),
        unhandledExceptionText(frames), nullptr, true);
    Quit(kFatalErrorStatus);
    return true;
}

QString App::unhandledExceptionText(const QStringList& frames)
{
    // Frames of the assertion helper and blank frames say nothing about where it went wrong.
    qsizetype first = 0;
    while (first < frames.size()) {
        const QString frame = frames[first].trimmed();
        if (!frame.isEmpty() && !frame.startsWith(QStringLiteral("modDebug.assert")))
            break;
        ++first;
    }
    if (first == frames.size())
        return QStringLiteral("Exception in unknown method.");
    // A frame spells a method "Class.Method" followed by "%" marks for its result and
    // parameter types; a frame without them is the name alone.
    const QString& frame = frames[first];
    const qsizetype marks = frame.indexOf(QStringLiteral("%%"));
    return QStringLiteral("Exception in ") + (marks < 0 ? frame : frame.left(marks));
}

void App::getCustomGraphic()
{
    const auto resources = fw::resourcesFolder();
    if (!resources)
        return;
    const auto logoFile = resources->Child(QStringLiteral("CustomLogo.pct"));
    const auto maskFile = resources->Child(QStringLiteral("CustomLogo_Mask.pct"));
    if (!logoFile || !maskFile || !logoFile->Exists() || !maskFile->Exists())
        return;
    // Read by content: a file Qt cannot decode (a classic PICT among them) gives no logo.
    const auto logo = fw::Picture::open(logoFile->NativePath());
    const auto mask = fw::Picture::open(maskFile->NativePath());
    if (!logo || !mask)
        return;
    const auto logoMask = logo->Mask(true);
    if (!logoMask)
        return;
    logoMask->graphics().DrawPicture(mask, 0, 0);
    mCustomGraphic = logo;
}

void App::initErrors()
{
    modDebug::init();
    modDebug::addErrCode(101, QStringLiteral("The folderItem '^1' is NIL."));
    modDebug::addErrCode(102, QStringLiteral("The folderItem '^1' does not exist."));
    modDebug::addErrCode(103, QStringLiteral("The folderItem '^1' is not readable."));
    modDebug::addErrCode(104, QStringLiteral("The folderItem '^1' is not writeable."));
    modDebug::addErrCode(105,
                         QStringLiteral("The folderItem '^1' is not both readable and writeable."));
    modDebug::addErrCode(106, QStringLiteral("The folderItem '^1' is a directory."));
    modDebug::addErrCode(107, QStringLiteral("The folderItem '^1' is not a directory."));
    modDebug::addErrCode(401, QStringLiteral("The supplied clsPDFDocument is NIL."));
}
