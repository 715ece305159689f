#pragma once
// What the two page workers of one request tell each other: the size in pixels of each
// document's page, known as soon as its page boxes are read and before it is drawn. The page
// drawn first can then be greyed straight at the size the two pages are compared at, rather
// than greyed at its own size and copied to the compared size afterwards, which would be one
// more pass over the page after the slower page is done.
//
// Thread-safe: each worker writes its own page's size; either reads both.

#include <QSize>
#include <mutex>
#include <optional>

class PagePairSizes {
public:
    // The size of document `documentNumber`'s page (1 or 2).
    void setSize(int documentNumber, QSize size);

    // Both pages' sizes once both are known; none before.
    std::optional<std::pair<QSize, QSize>> sizes() const;

private:
    mutable std::mutex m_mutex;
    QSize m_sizes[2];
};
