#pragma once
// The sheet "Offsets of PDF 2 relatvie to PDF 1": shifts PDF 2 against PDF 1 by an X and a Y
// offset, each shown in the engine's unit and kept in points in the engine's settings. Every
// value a field commits goes to the engine at once, so the viewers show the shift while the
// sheet is up. OK keeps the offsets; Cancel hands back the settings as they were when the
// sheet opened.
//
// OK commits the field that holds the focus before the sheet closes, so a value typed just
// before it is kept; Cancel stops every commit first, so a late focus-out cannot write an
// edit over the restored settings. Return presses OK; no key presses Cancel. Offsets that are
// not finite or beyond 200 inches are refused, as the controller's margins are.
//
// One sheet at a time, made by instance(); setOffestsOK closes it before it returns. GUI
// thread only; setOffestsOK runs a nested event loop (a modal wait within its owner).

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;
class gaUnitsContainerWithArrows;

class winSetPDF2Offsets : public QDialog {
    Q_OBJECT
public:
    static winSetPDF2Offsets* instance();
    static winSetPDF2Offsets* existing();

    // Loads the engine's unit and offsets, shows the sheet modally over owner and returns when
    // it was left: true for OK, false for Cancel.
    bool setOffestsOK(QWidget* owner);

    QLabel* StaticText3;
    QLabel* StaticText2;
    gaUnitsContainerWithArrows* gaUnitsContainerWithArrowsX;
    QLabel* StaticText1;
    gaUnitsContainerWithArrows* gaUnitsContainerWithArrowsY;
    QPushButton* pbCancel;
    QPushButton* pbOK;

    bool okPushed = false;

public slots:
    // Escape and the window's close request do not leave the sheet: only its buttons do.
    void reject() override {}

private:
    winSetPDF2Offsets();
    void pbOK_Action();
    void pbCancel_Action();
    // A field committed a value: the X (Y) offset goes to the engine when it changed.
    void fieldValueChanged(bool xField);
    void gimmeFocus(gaUnitsContainerWithArrows* field);

    // Set once a button was pressed: from then on no field writes to the engine.
    bool m_leaving = false;
};
