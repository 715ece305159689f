#pragma once
// An update feed read into its releases: the RSS form the update framework publishes, with
// the version, display version and signature of each release in the "sparkle:" attributes
// of its <enclosure> (or in elements of the same names inside the <item>).
//
// parse() never throws: a document that is not a well-formed RSS feed gives no appcast and a
// reason. An item without an enclosure address or without a version is no release and is
// left out. Entities are not expanded beyond XML's own, so a feed cannot make the reader
// fetch or grow anything.

#include "framework/update/SUAppcastItemMBS.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace fw {

class SUAppcastMBS {
public:
    // The feed's releases, or nothing with `error` set to why the feed could not be read.
    static std::optional<SUAppcastMBS> parse(const QByteArray& feed, QString* error = nullptr);

    const QList<SUAppcastItemMBS>& items() const { return m_items; }
    // The release with the highest version, or nothing when the feed offers none.
    std::optional<SUAppcastItemMBS> newestItem() const;

private:
    QList<SUAppcastItemMBS> m_items;
};

} // namespace fw
