#pragma once
// Decides which local files an HTML view may read on a page's behalf: those inside its root
// folder. Paths are compared after resolving symbolic links and "." and ".." steps, so
// neither a link in the folder nor a "../" in a page leads out of it. A file that does not
// exist is judged by its folder, so a link to a missing page inside the root still loads
// (and reports the missing file) while one outside is refused. GUI thread only.

#include <QString>

namespace fw {

class HTMLFileGate {
public:
    // The folder whose files may be read; an empty path allows nothing.
    void setRoot(const QString& folderPath);
    const QString& root() const { return m_root; }

    // The path to read for the file at this absolute path (symbolic links resolved) when it
    // lies inside the root folder; empty when it does not. Callers read the returned path,
    // never the one they asked about, so what is read is what was judged.
    QString admit(const QString& absolutePath) const;

private:
    QString m_root;           // as given
    QString m_canonicalRoot;  // symbolic links resolved, ending with "/"; empty when none
};

} // namespace fw
