#pragma once
// Keeps controls at fixed distances to the edges of their container they are locked to, as
// laid out at a design size. A control locked left and right (top and bottom) stretches with
// the container; locked right (bottom) only, it moves with that edge; otherwise it stays.
// A control that its window moves or sizes by code keeps its new distances from then on.

#include <QFlags>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace fw {

class LockLayout {
public:
    enum Lock { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    Q_DECLARE_FLAGS(Locks, Lock)

    // `design` is the container's size the geometries below are given for.
    explicit LockLayout(QSize design) : m_design(design) {}

    // Places the control at its design geometry and keeps it locked from now on.
    void add(QWidget* control, QRect designGeometry, Locks locks);
    // Places every control for the container's new size.
    void apply(QSize size) const;
    // Places the controls whenever `container` changes size, from now on; the layout must
    // outlive the container.
    void follow(QWidget* container) const;
    // The control was moved or sized by code in a container of `containerSize`: the locks
    // keep its distances as they are now.
    void moved(QWidget* control, QSize containerSize);
    // Where a control of the design geometry goes for a container of `size`.
    QRect place(QRect designGeometry, Locks locks, QSize size) const;

private:
    struct Entry {
        QWidget* control;
        QRect geometry;
        Locks locks;
    };
    QSize m_design;
    std::vector<Entry> m_entries;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LockLayout::Locks)

} // namespace fw
