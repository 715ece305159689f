#pragma once
// The zoom strip of a viewer window: an editable combo box that shows the zoom as a
// percentage ("100 %") and offers the preset percentages and three fit rows, a minus and a
// plus button that step through the presets, and three fit buttons (width, height, page).
//
// The control knows nothing of pictures: it keeps the percentage as an integer, reports every
// committed percentage through valChangedEvent and asks its owner what a fit mode means
// through modeSetEvent. Typing accepts minVal..maxVal only (25 to 200); the list, the buttons,
// setValue and the fit answers are not limited. Rejected input sounds the alert (the beep
// seam) and keeps the value. After a commit the keyboard focus goes to the window itself
// (the focusWindowItself seam), so no control keeps it.
//
// The owner connects to the signals and sets modeSetEvent after constructing the control;
// the control's Open (first show, or its window's Open) fills the list, shows 100 % and
// raises modeSetEvent(0), then Open2. Main thread only.

#include "framework/controls/BevelButton.h"
#include "framework/controls/Control.h"
#include "framework/controls/PopupMenu.h"
#include "framework/values/Variant.h"

#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

class QKeyEvent;

class zoomCtrl : public QWidget, public fw::Control {
    Q_OBJECT
public:
    // The fit modes (currentMode, modeSetEvent); kNoModeYet until the control opens.
    static constexpr qint32 kModeNone = 0;
    static constexpr qint32 kFitWidth = -1;
    static constexpr qint32 kFitHeight = -2;
    static constexpr qint32 kFitPage = -3;
    static constexpr qint32 kNoModeYet = -1000;

    explicit zoomCtrl(QWidget* parent = nullptr);

    // A fit mode was chosen (-1, -2, -3) or the modes were cleared (0): the owner answers the
    // percentage that makes its picture fit, or 0 when it has nothing to fit. A function, not
    // a signal, because the control needs the answer; unset counts as answering 0. The answer
    // to mode 0 is ignored.
    std::function<qint32(qint32 mode)> modeSetEvent;

    // Rebuilds the list: one row per preset (percent text, the preset as tag), a separator,
    // then "Fit Width", "Fit Height" and "Fit Page" tagged -1, -2, -3.
    void fillPopup(const QVector<qint32>& presets);
    // Shows a percentage. Silent: only the text and the matching preset row change, nothing
    // is raised. Otherwise it is committed (valChangedEvent, focus to the window). Either
    // way getCurrentVal answers it afterwards; no range check, the fit mode stays.
    void setValue(qint32 value, bool silent);
    void selectAllComboBoxText();
    // Chooses a fit mode (-1, -2, -3) or clears the modes (0); see the source.
    void setMode(qint32 mode);
    // Enables or disables the six children; the container's own state stays, and the next
    // activation of the window gives the children the container's state again.
    void setEnabled(bool enabled);
    // Selects the first preset row whose tag equals the value; the separator and the fit
    // rows are never matched, and without a match the selection stays.
    void setListIndexFromValue(const fw::Variant& value);
    qint32 getCurrentVal() const { return mCurrentValue; }

    QSize sizeHint() const override { return {205, 32}; }

    qint32 minVal = 25;
    qint32 maxVal = 200;
    qint32 currentMode = kNoModeYet;
    // True: a chosen fit stays in force with its button pressed; False: a fit acts once.
    bool mModesStick = false;
    // Set while the control changes its own list selection.
    bool uiUpdateInProgress = false;
    qint32 mCurrentValue = 0;

    fw::BevelButton* bbMinus;
    fw::BevelButton* bbPlus;
    fw::PopupMenu* ComboBox1;
    fw::BevelButton* bbFitWidth;
    fw::BevelButton* bbFitHeight;
    fw::BevelButton* bbFitPage;

signals:
    // A percentage was committed; raised on every commit, also when the value stayed.
    void valChangedEvent(qint32 value);
    // The end of the control's Open.
    void Open2();

protected:
    // The commit: the value read from the text becomes the current and last good value, is
    // reported, shown as a percent text, and the focus goes to the window.
    void setComboBoxText(const QString& text);
    QString getTextFromVal(qint32 value) const;
    void setComboBoxValue(qint32 value);
    // The leading number of the text once every "%" and blank is removed, truncated toward
    // zero; 0 when there is none. A number beyond the Int32 range reads as the nearest end of
    // it, so an absurd entry stays absurd instead of wrapping round into range.
    qint32 getValFromText(const QString& text) const;

    void Event_Open() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ComboBox1_Change(int index);
    // True when the key is swallowed.
    bool ComboBox1_KeyDown(const QKeyEvent& key);
    void ComboBox1_GotFocus();
    void bbPlus_Action();
    void bbMinus_Action();
    void commitAttempt();
    // Presses the button of a fit mode (none for 0) and releases the others.
    void showModeButtons(qint32 mode);
    QString comboText() const;
    void setComboText(const QString& text);

    // The value whose text comes back after a rejected entry.
    qint32 lastGoodVal = 0;
    QVector<qint32> presetVals;
};
