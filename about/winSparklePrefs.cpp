/*
 * Runs a modal dialog that edits the shared updater's settings. doSparklePrefsUI() copies them
 * into the controls, waits, and writes them back if okPressed is set. The button handlers only
 * record the answer and hide the window, so the controls can still be read after the wait. Ticking
 * or unticking the check box goes through showAutoCheckChoices(), which reloads the dependent
 * controls from the updater. kFrequencies translates between popup rows and seconds in both
 * directions.
 */
#include "about/winSparklePrefs.h"

#include "about/clsHSSUUpdater.h"
#include "controls/SmallSystemFont.h"
#include "core/ProjectPictures.h"
#include "framework/app/WindowSingleton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/PopupMenu.h"
#include "framework/seams/Seams.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <array>

namespace {

// A closed window waits for its deletion; the next use needs a window of its own.
fw::WindowSingleton<winSparklePrefs, fw::ForgetWindow::WhenClosed> g_sparklePrefs;

// The table index is also the popup row, so a change of order here must be matched in kDayRow.
struct Frequency {
    const char* caption;
    double seconds;
};
// The rows of the frequency popup, in row order.
// clang-format off
constexpr std::array<Frequency, 4> kFrequencies{{
    {"Hour", 3600},
    {"Day", 86400},
    {"Week", 604800},
    {"Month", 2592000},  // 30 days
}};
// clang-format on
constexpr int kDayRow = 1;

// Returns the control with its own type, so it can be created, placed and stored in one
// expression.
template <class T>
T* place(T* control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
    useSmallSystemFont(control);
    return control;
}

} // namespace

winSparklePrefs* winSparklePrefs::instance()
{
    return g_sparklePrefs.instance([] { return new winSparklePrefs(); });
}

winSparklePrefs* winSparklePrefs::existing()
{
    return g_sparklePrefs.existing();
}

winSparklePrefs::winSparklePrefs() : fw::Window(QStringLiteral("winSparklePrefs"))
{
    // Shown by doSparklePrefsUI only.
    setVisibleOnOpen(false);
    setTitle(QStringLiteral("Update Preferences"));
    // Left only through OK or Cancel: no title-bar buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* content = new QWidget(this);
    setCentralWidget(content);

    Canvas1 = new fw::Canvas(content);
    Canvas1->setGeometry(20, 135, 124, 46);
    Canvas1->setBackdrop(ProjectPictures::UpdatesBySparkle());
    cbAutoCheck = place(new QCheckBox(QStringLiteral("Automatically Check for Updates"), content),
                        53, 14, 231, 18);
    puAutoCheckFrequency = place(new fw::PopupMenu(content), 113, 44, 96, 18);
    for (const Frequency& row : kFrequencies)
        puAutoCheckFrequency->AddRow(QString::fromLatin1(row.caption));
    // Only a starting value: doSparklePrefsUI() replaces it before the window is shown.
    puAutoCheckFrequency->setListIndex(0);
    // A new check box is unticked, so the controls that depend on it start disabled to match.
    puAutoCheckFrequency->setEnabled(false);
    stAutoCheck = place(new QLabel(QStringLiteral("Every"), content), 67, 44, 41, 18);
    stAutoCheck->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stAutoCheck->setEnabled(false);
    cbAutoDownload =
        place(new QCheckBox(QStringLiteral("Automatically Download New Versions"), content), 76, 69,
              232, 18);
    cbAutoDownload->setEnabled(false);
    pbOK = place(new QPushButton(QStringLiteral("OK"), content), 320, 156, 60, 18);
    pbOK->setDefault(true);
    pbCancel = place(new QPushButton(QStringLiteral("Cancel"), content), 248, 156, 60, 18);
    pbCancel->setAutoDefault(false);

    // toggled also fires when code changes the box, which is why doSparklePrefsUI() blocks signals
    // while filling it.
    connect(cbAutoCheck, &QCheckBox::toggled, this, &winSparklePrefs::cbAutoCheck_Action);
    connect(pbOK, &QPushButton::clicked, this, &winSparklePrefs::pbOK_Action);
    connect(pbCancel, &QPushButton::clicked, this, &winSparklePrefs::pbCancel_Action);

    setFixedSize(400, 194);
    fw::Control::openControlsOf(this);
}

double winSparklePrefs::getFrequencyPopupSecondsValue() const
{
    // The row is -1 when nothing is chosen, so the range is tested before the cast to an unsigned
    // index. Row 2 gives 604800.
    const int row = puAutoCheckFrequency->ListIndex();
    if (row < 0 || row >= static_cast<int>(kFrequencies.size()))
        return 0;
    return kFrequencies[static_cast<std::size_t>(row)].seconds;
}

void winSparklePrefs::setFrequencyPopupFromSecondsValue(double seconds)
{
    int chosen = kDayRow;
    for (std::size_t row = 0; row < kFrequencies.size(); ++row) {
        // Exact comparison works because whole seconds of this size have exact double values.
        // 604800 picks row 2; the first-run interval of 10080 matches no row and stays on "Day",
        // so confirming with OK then stores 86400.
        if (kFrequencies[row].seconds == seconds)
            chosen = static_cast<int>(row);
    }
    puAutoCheckFrequency->setListIndex(chosen);
}

void winSparklePrefs::showAutoCheckChoices(bool ticked)
{
    stAutoCheck->setEnabled(ticked);
    puAutoCheckFrequency->setEnabled(ticked);
    cbAutoDownload->setEnabled(ticked);
    // Ticking reads the stored values again, so choices made before an untick are not kept: pick
    // "Month", untick and tick, and the popup shows the updater's interval once more.
    const auto updater = modGlobals::theUpdateManager();
    if (ticked && updater) {
        setFrequencyPopupFromSecondsValue(updater->updateCheckInterval());
        cbAutoDownload->setChecked(updater->automaticallyDownloadsUpdates());
    } else {
        puAutoCheckFrequency->setListIndex(-1);
        cbAutoDownload->setChecked(false);
    }
}

void winSparklePrefs::doSparklePrefsUI()
{
    // Holding this pointer keeps the updater alive through the modal wait, even if the singleton
    // is released meanwhile.
    const auto updater = modGlobals::theUpdateManager();
    if (!updater) {
        Close();
        return;
    }
    updater->debugProps();
    {
        // Setting the box from the updater is no user's change: the choices are shown below.
        const QSignalBlocker quiet(cbAutoCheck);
        cbAutoCheck->setChecked(updater->automaticallyChecksForUpdates());
    }
    // The blocked signal did not run cbAutoCheck_Action(), so the dependent controls are brought
    // into line here.
    if (cbAutoCheck->isChecked()) {
        showAutoCheckChoices(true);
    } else {
        // As laid out: the three stay disabled and the download box unticked.
        puAutoCheckFrequency->setListIndex(-1);
    }

    ensureOpened();
    // Becomes null if the window is deleted during the wait, after which no member may be touched.
    QPointer<winSparklePrefs> self(this);
    fw::seams().runModal(this);
    // Gone when something else closed it for good (a quit): nothing was confirmed.
    if (self.isNull())
        return;
    // okPressed starts false, so a wait that ends without OK writes nothing.
    if (okPressed) {
        updater->setAutomaticallyChecksForUpdates(cbAutoCheck->isChecked());
        // Unticked, the popup has no row and would give 0 seconds, so the stored interval and
        // download setting are left alone.
        if (cbAutoCheck->isChecked()) {
            updater->setAutomaticallyDownloadsUpdates(cbAutoDownload->isChecked());
            updater->setUpdateCheckInterval(getFrequencyPopupSecondsValue());
        }
        updater->debugProps();
    }
    if (!isClosed())
        Close();
}

void winSparklePrefs::cbAutoCheck_Action()
{
    showAutoCheckChoices(cbAutoCheck->isChecked());
}

void winSparklePrefs::pbOK_Action()
{
    // Set before hiding, because doSparklePrefsUI() reads it once the wait is over.
    okPressed = true;
    hide();
}

void winSparklePrefs::pbCancel_Action()
{
    okPressed = false;
    // Hides rather than closes, leaving the one Close() to doSparklePrefsUI().
    hide();
}

void winSparklePrefs::keyPressEvent(QKeyEvent* event)
{
    // click() sends the keys through the buttons' own handlers, so keyboard and mouse leave the
    // dialog by the same path.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pbOK->click();
        return;
    case Qt::Key_Escape:
        pbCancel->click();
        return;
    default:
        fw::Window::keyPressEvent(event);
    }
}
