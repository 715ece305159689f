#pragma once
// Keeps controls at fixed distances to the edges of their container they are locked to, as
// laid out at a design size. A control locked left and right (top and bottom) stretches with
// the container; locked right (bottom) only, it moves with that edge; otherwise it stays.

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
