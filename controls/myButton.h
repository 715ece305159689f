#pragma once
// A button drawn entirely from one picture and its mask: the picture as given, a darker copy
// while the pointer is over it and a darker one still while it is pressed, on an RGB EEEEEE
// ground where the mask hides the picture. A press released inside reports action; released
// outside, mouseUpOutside, and the button looks as it does at rest again.
//
// The owner keeps its own state in value (the viewer's synchronisation flag) and gives the
// button a new picture with setPic whenever that state changes. The three copies belong to
// the button; the pictures handed to setPic stay the caller's and are only read.
// Main thread only.

#include "framework/controls/Control.h"
#include "framework/graphics/Picture.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class myButton : public QWidget, public fw::Control {
    Q_OBJECT
public:
    using PicturePtr = std::shared_ptr<fw::Picture>;

    explicit myButton(QWidget* parent = nullptr);

    // Builds the normal, over (each component ⌊9i/10⌋) and hit (⌊6i/10⌋) copies of the
    // picture under a copy of the mask, sizes the button to the picture and shows the normal
    // copy from the next repaint on (it asks for none). Without a picture nothing changes;
    // without a mask the copies show whole.
    void setPic(const PicturePtr& picture, const PicturePtr& mask);

    // The component tables of the over and hit copies.
    static std::array<std::uint8_t, 256> overTable();
    static std::array<std::uint8_t, 256> hitTable();

    PicturePtr myHitPic;
    PicturePtr myNormalPic;
    PicturePtr myOverPic;
    // The copy painted now; none until the first setPic.
    PicturePtr myPic;
    // The owner's flag; the button never reads or writes it.
    bool value = false;
    // Drawn under everything; the normal copy once the button has opened after a setPic.
    PicturePtr Backdrop;

    QSize sizeHint() const override;

signals:
    void action();
    void mouseDown2();
    void mouseEnter2();
    void mouseExit2();
    void mouseUpOutside();
    void Open2();

protected:
    void Event_Open() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Makes the copy the one painted and asks for a repaint.
    void showCopy(const PicturePtr& copy);
};
