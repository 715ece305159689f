#pragma once
// The framework's bevel button: a small push button with a caption or an icon that never
// takes the keyboard focus, so clicking it leaves the focus where the user had it. Its
// pressed look (value) is set from code only: a click reports Action (Qt's clicked) and
// leaves the value as it was, so a button can show a mode its owner keeps.
// Main thread only.

#include "framework/graphics/Picture.h"

#include <QPushButton>
#include <memory>

namespace fw {

class BevelButton : public QPushButton {
    Q_OBJECT
public:
    explicit BevelButton(QWidget* parent = nullptr);

    // Shows the picture (with its mask) as the button's icon, at the picture's size; nullptr
    // removes the icon.
    void setIcon(const std::shared_ptr<Picture>& picture);
    // The picture last given to setIcon.
    std::shared_ptr<Picture> iconPicture() const { return m_icon; }

    // True shows the button pressed in.
    bool value() const { return isChecked(); }
    void setValue(bool pressed) { setChecked(pressed); }

protected:
    // A click does not change the pressed state; only setValue does.
    void nextCheckState() override {}

private:
    std::shared_ptr<Picture> m_icon;
};

} // namespace fw
