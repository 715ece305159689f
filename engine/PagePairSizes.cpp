/*
 * Holds two page sizes under one lock and releases them only as a pair.
 */
#include "engine/PagePairSizes.h"

void PagePairSizes::setSize(int documentNumber, QSize size)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_sizes[documentNumber == 1 ? 0 : 1] = size;
}

std::optional<std::pair<QSize, QSize>> PagePairSizes::sizes() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A default QSize is -1 by -1, so an unset entry counts as empty.
    if (m_sizes[0].isEmpty() || m_sizes[1].isEmpty())
        return std::nullopt;
    return std::make_pair(m_sizes[0], m_sizes[1]);
}
