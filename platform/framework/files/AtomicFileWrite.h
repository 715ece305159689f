#pragma once
// Replaces a file's whole content so that a crash, a full disk or a failed write can never
// leave a truncated file behind: the bytes go to a new file in the same folder, which is
// flushed to the disk and then renamed over the old one in one step. Readers see the old
// file or the new one, never a mixture.

#include "framework/files/FolderItem.h"

#include <QByteArray>
#include <memory>

namespace fw {

// True when the file holds exactly these bytes afterwards. On false the file is as it was
// (or still missing) and no temporary file is left in the folder. An existing file's
// permissions carry over to the new one; a new file gets the usual ones (0666 less the
// umask). A folder in the file's place is never replaced.
bool writeFileAtomically(const std::shared_ptr<FolderItem>& file, const QByteArray& bytes);

} // namespace fw
