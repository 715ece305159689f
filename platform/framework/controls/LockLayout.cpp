#include "framework/controls/LockLayout.h"

#include <QWidget>

namespace fw {
namespace {

// One axis: start and length for a container of `size` given the design values.
std::pair<int, int> placeAxis(int start, int length, bool lockStart, bool lockEnd, int design,
                              int size)
{
    const int toEnd = design - (start + length);
    if (lockStart && lockEnd)
        return {start, size - toEnd - start};
    if (lockEnd)
        return {size - toEnd - length, length};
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

} // namespace fw
