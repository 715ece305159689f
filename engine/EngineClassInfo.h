#pragma once
// The engine's entries in the framework's class registry: the engine
// (clsPDFRasterizationManager), its listener interface (ifPDFRasterListener) and its two
// thread classes (clsPDFRasterThread, a fw::Thread, and its subclass clsPDFRasterThreadNice),
// each with its members in class-table order. They are registered at program start and, at
// the latest, by the first call of any accessor here, which every engine object makes while
// it is constructed (its live-object entry takes the registered name).

#include "framework/base/ClassRegistry.h"

class EngineClassInfo {
public:
    static const fw::ClassInfo& manager();
    static const fw::ClassInfo& listener();
    static const fw::ClassInfo& rasterThread();
    static const fw::ClassInfo& rasterThreadNice();
};
