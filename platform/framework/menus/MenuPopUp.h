#pragma once
// Pop-up menus built at run time from menu items. PopUp shows the children of a root item as
// a context menu at a point on the screen, waits for the user's choice and runs the chosen
// item through MenuDispatch::choose, so its own action comes first. The root itself is not
// shown; an item with children shows as a submenu, "-" as a separator, Checked as a check
// mark.
//
// Main thread only. The menu runs a nested event loop: other fibers and events may run
// before PopUp returns, so a caller reads its state again afterwards. Tests replace the shower
// (ShowerOverride) and pick an item without a menu on the screen.

#include <QPoint>
#include <functional>
#include <memory>

namespace fw {

class MenuItem;

class MenuPopUp {
public:
    // Shows the menu `root` heads at a global point and answers the item the user chose
    // (an item of root's tree), or nullptr when the menu was dismissed.
    using Shower = std::function<MenuItem*(const MenuItem& root, QPoint globalPos)>;

    // Shows the menu, runs the choice and returns the chosen item (alive as long as the
    // returned pointer), or nullptr when nothing was chosen. A menu without items shows
    // nothing.
    static std::shared_ptr<MenuItem> PopUp(MenuItem& root, QPoint globalPos);

    // Replaces the shower for its lifetime, then puts the previous one back.
    class ShowerOverride {
    public:
        explicit ShowerOverride(Shower shower);
        ~ShowerOverride();
        ShowerOverride(const ShowerOverride&) = delete;
        ShowerOverride& operator=(const ShowerOverride&) = delete;

    private:
        Shower m_saved;
    };

private:
    static Shower& shower();
    static MenuItem* showWithQt(const MenuItem& root, QPoint globalPos);
};

} // namespace fw
