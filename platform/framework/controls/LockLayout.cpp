/*
 * Computes each control's geometry for a container size from the geometry it has at the design
 * size, one axis at a time. Every placement starts from the stored design geometry, not from where
 * the control is now, so repeated resizes add up no error. A move by code runs the calculation
 * backwards and replaces the stored geometry, which later placements then use.
 */
#include "framework/controls/LockLayout.h"

#include <QEvent>
#include <QWidget>

namespace fw {
namespace {

// Lays the controls out again whenever their container changes size.
class ResizeFollower : public QObject {
public:
    ResizeFollower(QWidget* container, const LockLayout& layout)
        : QObject(container), m_container(container), m_layout(layout)
    {
        container->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt has already updated size() when the resize event arrives, so the new size can be read
        // here.
        if (watched == m_container && event->type() == QEvent::Resize)
            m_layout.apply(m_container->size());
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_container;
    // Held by reference, so controls added or moved later count at the next resize.
    const LockLayout& m_layout;
};

// One axis: start and length for a container of `size` given the design values.
std::pair<int, int> placeAxis(int start, int length, bool lockStart, bool lockEnd, int design,
                              int size)
{
    const int toEnd = design - (start + length);
    // With design 200, start 10 and length 50, toEnd is 140; at size 300 the length becomes 300 -
    // 140 - 10 = 150.
    if (lockStart && lockEnd)
        return {start, size - toEnd - start};
    if (lockEnd)
        return {size - toEnd - length, length};
    return {start, length};
}

// One axis backwards: the design start and length that place a control at `start` and
// `length` in a container of `size`.
std::pair<int, int> designAxis(int start, int length, bool lockStart, bool lockEnd, int design,
                               int size)
{
    const int toEnd = size - (start + length);
    if (lockStart && lockEnd)
        return {start, design - toEnd - start};
    // Undoes placeAxis: start 110 and length 50 at size 300 leave 140 to the end, so at design 200
    // the start is 10.
    if (lockEnd)
        return {design - toEnd - length, length};
    return {start, length};
}

} // namespace

void LockLayout::add(QWidget* control, QRect designGeometry, Locks locks)
{
    m_entries.push_back({control, designGeometry, locks});
    control->setGeometry(designGeometry);
}

QRect LockLayout::place(QRect g, Locks locks, QSize size) const
{
    const auto [x, w] = placeAxis(g.x(), g.width(), locks.testFlag(Left), locks.testFlag(Right),
                                  m_design.width(), size.width());
    const auto [y, h] = placeAxis(g.y(), g.height(), locks.testFlag(Top), locks.testFlag(Bottom),
                                  m_design.height(), size.height());
    return {x, y, w, h};
}

void LockLayout::apply(QSize size) const
{
    for (const Entry& entry : m_entries)
        entry.control->setGeometry(place(entry.geometry, entry.locks, size));
}

void LockLayout::follow(QWidget* container) const
{
    // The container owns the follower as its QObject parent and deletes it.
    new ResizeFollower(container, *this);
}

void LockLayout::moved(QWidget* control, QSize containerSize)
{
    for (Entry& entry : m_entries) {
        if (entry.control != control)
            continue;
        const QRect now = control->geometry();
        const auto [x, w] =
            designAxis(now.x(), now.width(), entry.locks.testFlag(Left),
                       entry.locks.testFlag(Right), m_design.width(), containerSize.width());
        const auto [y, h] =
            designAxis(now.y(), now.height(), entry.locks.testFlag(Top),
                       entry.locks.testFlag(Bottom), m_design.height(), containerSize.height());
        // Without this the next apply would put the control back at its former place.
        entry.geometry = QRect(x, y, w, h);
    }
}

} // namespace fw
