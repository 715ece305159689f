#pragma once
// Orders version texts as people read them: "1.10" is newer than "1.9", "2.0.1" than "2.0",
// "1.0b2" older than "1.0" (letters after a number mark a pre-release), "1.0" equal to
// "1.0.0". Numbers of any length compare by value; letters compare without regard to case.

#include <QString>

namespace fw {

// Negative when `a` is older than `b`, zero when they are the same version, positive when
// `a` is newer.
int compareVersions(const QString& a, const QString& b);

} // namespace fw
