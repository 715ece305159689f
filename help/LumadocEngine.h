#pragma once
// The help engine: keeps the settings every help window is opened with. Made once by the
// application's Open event and held in LumadocGlobals::Lumadoc.

#include <QString>
#include <memory>

namespace fw {
class FolderItem;
}

class LumadocEngine {
public:
    LumadocEngine();

    // Opens the help book on `page`, or on its home page when `page` is null.
    void Run(const std::shared_ptr<fw::FolderItem>& page);

    // Runs the decoded code of a script link of the help book in the script sandbox; a compile
    // or run-time error shows one help alert. Returns when the script has ended.
    void RunScript(const QString& code);
};
