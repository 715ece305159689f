#pragma once
// The modal dialog "Update Preferences": whether the program looks for updates automatically,
// how often (every hour, day, week or month) and whether new versions would be downloaded
// automatically. It reads the updater's settings when it opens and writes them back only when
// the user leaves it with OK (OK answers Return, Cancel answers Escape); it stores nothing
// itself. The window exists only while in use: doSparklePrefsUI closes it, and instance()
// builds a new one when none is open. Main thread only.

#include "framework/app/Window.h"

class QCheckBox;
class QLabel;
class QPushButton;
namespace fw {
class Canvas;
class PopupMenu;
} // namespace fw

class winSparklePrefs : public fw::Window {
    Q_OBJECT
public:
    // The open update-preferences window, or a new one as laid out.
    static winSparklePrefs* instance();
    // The open window (not one closed and waiting for deletion), without making one.
    static winSparklePrefs* existing();

    // Runs the whole dialog: shows the updater's settings, waits for OK or Cancel, writes
    // the settings on OK, and closes the window.
    void doSparklePrefsUI();

    // The seconds of the chosen frequency row; 0 when no row is chosen.
    double getFrequencyPopupSecondsValue() const;
    // Chooses the row of exactly that many seconds, or "Day" for any other value.
    void setFrequencyPopupFromSecondsValue(double seconds);

    // True when the dialog was left with OK.
    bool okPressed = false;

    fw::Canvas* Canvas1 = nullptr;
    QCheckBox* cbAutoCheck = nullptr;
    fw::PopupMenu* puAutoCheckFrequency = nullptr;
    QLabel* stAutoCheck = nullptr;
    QCheckBox* cbAutoDownload = nullptr;
    QPushButton* pbOK = nullptr;
    QPushButton* pbCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    winSparklePrefs();
    void cbAutoCheck_Action();
    void pbOK_Action();
    void pbCancel_Action();
    // The dependent controls follow the check box; ticked, they show the updater's values.
    void showAutoCheckChoices(bool ticked);
};
