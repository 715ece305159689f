#include "about/winAbout.h"

#include "about/BuildVersion.h"
#include "about/clsHSSUUpdater.h"
#include "about/clsURLStaticText.h"
#include "controls/SmallSystemFont.h"
#include "core/ProductAddresses.h"
#include "core/ProjectPictures.h"
#include "core/modDebug.h"
#include "framework/app/Application.h"
#include "framework/app/WindowSingleton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ProgressWheel.h"
#include "framework/seams/Seams.h"
#include "framework/values/Variant.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// A closed window waits for its deletion; the next use needs a window of its own.
fw::WindowSingleton<winAbout, fw::ForgetWindow::WhenClosed> g_about;

constexpr int kWidth = 400;
constexpr int kHeight = 250;

// The version label's text as laid out: name, version, two empty lines, and a line for a
// third value that this program leaves empty.
const QString kVersionText = QStringLiteral("Quorvex\nVersion ^1\n\n\n^3");

// The start-up decision's line when the build names no update feed.
const QString kNoFeedLine = QStringLiteral("No update check: this build names no update feed");

winAbout::AfterOKHook g_afterOK;

QLabel* label(QWidget* parent, const QString& text, QRect where, Qt::Alignment alignment)
{
    auto* control = new QLabel(text, parent);
    control->setGeometry(where);
    control->setAlignment(alignment);
    useSmallSystemFont(control);
    QPalette colours = control->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    control->setPalette(colours);
    return control;
}

} // namespace

void winAbout::setAfterOKHook(AfterOKHook hook)
{
    g_afterOK = std::move(hook);
}

winAbout* winAbout::instance()
{
    return g_about.instance([] { return new winAbout(); });
}

winAbout* winAbout::existing()
{
    return g_about.existing();
}

winAbout::winAbout() : fw::Window(QStringLiteral("winAbout"))
{
    // Shown by doAbout or doStartup, never because start-up made it.
    setVisibleOnOpen(false);
    setTitle(QStringLiteral("About Quorvex"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    auto* content = new QWidget(this);
    setCentralWidget(content);

    StaticText1 =
        label(content, kVersionText, QRect(160, 30, 220, 101), Qt::AlignHCenter | Qt::AlignTop);
    Canvas1 = new fw::Canvas(content);
    Canvas1->setGeometry(20, 30, 128, 128);
    PushButton1 = new QPushButton(QStringLiteral("OK"), content);
    PushButton1->setGeometry(232, 205, 80, 20);
    PushButton1->setDefault(true);
    Timer1 = new fw::Timer(this);
    Timer1->setPeriod(kSplashMs);
    ProgressWheel1 = new fw::ProgressWheel(content);
    ProgressWheel1->setGeometry(226, 197, 16, 16);
    StaticText2 = label(content, QStringLiteral("Initializing..."), QRect(251, 195, 92, 20),
                        Qt::AlignLeft | Qt::AlignVCenter);
    StaticText3 = label(content, ProductAddresses::copyrightNotice(), QRect(160, 136, 220, 18),
                        Qt::AlignCenter);
    StaticText4 = new clsURLStaticText(content);
    StaticText4->setText(QStringLiteral("Halvorn Systems, Inc."));
    StaticText4->setGeometry(160, 152, 220, 18);
    StaticText4->setAlignment(Qt::AlignCenter);
    useSmallSystemFont(StaticText4);
    StaticText4->url = ProductAddresses::webSite();
    StaticText5 =
        label(content, ProductAddresses::rightsNotice(), QRect(160, 170, 220, 18), Qt::AlignCenter);

    connect(PushButton1, &QPushButton::clicked, this, &winAbout::PushButton1_Action);
    connect(Timer1, &fw::Timer::Action, this, &winAbout::Timer1_Action);

    setFixedSize(kWidth, kHeight);
    centreOnMainScreen();

    // The controls' Open handlers run now, so the window is ready before a role is chosen.
    fw::Control::openControlsOf(this);
    StaticText1_Open();
    Canvas1_Open();
}

void winAbout::StaticText1_Open()
{
    StaticText1->setText(StaticText1->text().replace(QStringLiteral("^1"), buildShortVersion()));
    StaticText1->setText(StaticText1->text().replace(QStringLiteral("^3"), QString()));
}

void winAbout::Canvas1_Open()
{
    // The shadow, drawn into the icon's mask, decides which parts of the icon show and how
    // strongly. A missing picture leaves the icon as it is (or no icon at all): the program
    // starts without them.
    const auto icon = ProjectPictures::Icon_3();
    const auto shadow = ProjectPictures::Icon_3_Shadow();
    if (icon && shadow) {
        if (const auto mask = icon->Mask(true))
            mask->graphics().DrawPicture(shadow, 0, 0);
    }
    Canvas1->setBackdrop(icon);
}

void winAbout::doAbout()
{
    ProgressWheel1->hide();
    StaticText2->hide();
    PushButton1->show();
    mDoingStartup = false;
    setTitle(QStringLiteral("About Quorvex"));
    ensureOpened();
    runModalAndClose();
}

void winAbout::doStartup()
{
    ProgressWheel1->show();
    StaticText2->show();
    PushButton1->hide();
    mDoingStartup = true;
    setTitle(QStringLiteral("Welcome to Quorvex"));
    Timer1->setMode(fw::Timer::Mode::Single);
    ensureOpened();
    runModalAndClose();
    startupUpdateCheck();
}

void winAbout::runModalAndClose()
{
    QPointer<winAbout> self(this);
    fw::seams().runModal(this);
    // The wait also ends when the application leaves its event loops (a quit): the window
    // must not outlive its use.
    if (winAbout* const alive = self.data(); alive != nullptr && !alive->isClosed())
        alive->Close();
}

void winAbout::startupUpdateCheck()
{
    // Quit chosen while the splash showed: the program is on its way out.
    const fw::Application* app = fw::Application::registered();
    if (app != nullptr && app->quitting())
        return;
    const auto updater = modGlobals::theUpdateManager();
    if (!updater)
        return;
    // Neither the first run's quiet check nor a due one: there is nowhere to look.
    if (!updater->hasFeed()) {
        modDebug::debug(kNoFeedLine);
        return;
    }
    const auto lastCheck = updater->lastUpdateCheckDate();
    const QDateTime now = fw::seams().now();
    if (!lastCheck) {
        updater->setDefaults();
        return;
    }
    modDebug::debug(QStringLiteral("UPDATE INTERVAL = ")
                    + fw::Variant(updater->updateCheckInterval()).StringValue());
    if (!updater->automaticallyChecksForUpdates())
        return;
    // A last check in the future means the clock was set back: waiting for the interval to
    // pass would hold every check back until that date, so a check is due now.
    if (*lastCheck > now) {
        updater->checkForUpdates();
        return;
    }
    const double elapsed = static_cast<double>(lastCheck->msecsTo(now)) / 1000.0;
    if (updater->updateCheckInterval() < elapsed)
        updater->checkForUpdates();
}

void winAbout::PushButton1_Action()
{
    Close();
    if (g_afterOK)
        g_afterOK();
}

void winAbout::Timer1_Action()
{
    Close();
}

void winAbout::keyPressEvent(QKeyEvent* event)
{
    if (mDoingStartup) {
        event->ignore();
        return;
    }
    // Return presses the default button; every other key just closes the box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushButton1->click();
        return;
    }
    Close();
}

void winAbout::mousePressEvent(QMouseEvent* event)
{
    // Claimed, so the release of a click on the background comes here too.
    event->accept();
}

void winAbout::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!mDoingStartup)
        Close();
}
