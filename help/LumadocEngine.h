#pragma once
// The help engine: keeps the settings every help window is opened with. Made once by the
// application's Open event and held in LumadocGlobals::Lumadoc.

class LumadocEngine {
public:
    LumadocEngine();
};
