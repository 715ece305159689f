#pragma once
// The framework's control life cycle for the program's own controls. A control's Open runs
// once: before the framework window that holds it delivers its own Open, or, for a control
// outside such a window, when it is first shown. Within one window the controls inside a
// container open before the container, so a container's Open finds its parts ready.
//
// A control class derives from its Qt widget class and from Control, passing itself:
//   class zoomCtrl : public QWidget, public fw::Control {
//       zoomCtrl(QWidget* parent) : QWidget(parent), fw::Control(this) {}
//   protected:
//       void Event_Open() override;
//   };
// The owner connects to the control's signals after constructing it, so events a control
// raises in its Open reach the owner.

class QWidget;

namespace fw {

class Control {
public:
    explicit Control(QWidget* self);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Runs Open now unless it ran before (the controls inside this one first).
    void openControl();
    bool isControlOpen() const { return m_opened; }

    // Opens every control among the descendants of root (and root itself when it is one),
    // innermost first.
    static void openControlsOf(QWidget* root);

protected:
    virtual void Event_Open() {}

private:
    QWidget* m_self; // the control itself, alive as long as this part of it
    bool m_opened = false;
    bool m_opening = false;
};

} // namespace fw
