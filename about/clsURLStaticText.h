#pragma once
// A static text that is a link: underlined, dark blue (0000C2), its address as its tool tip,
// the pointing hand while the pointer is over it, and a click opens the address through
// fw::seams().openURL. A press counts as a click only when the button is also released
// inside the label. An empty address makes a label that does nothing. The about box is its
// user. Main thread only.

#include "framework/controls/Control.h"

#include <QLabel>
#include <QString>

class clsURLStaticText : public QLabel, public fw::Control {
    Q_OBJECT
public:
    explicit clsURLStaticText(QWidget* parent = nullptr);
    ~clsURLStaticText() override;

    // The address the label opens. Set before the label opens: its tool tip is taken then.
    QString url;

protected:
    void Event_Open() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The application's pointer goes back to normal if this label set it.
    void releasePointer();

    bool m_pointerSet = false;
    bool m_pressed = false;
};
