/*
 * Describes four classes as tables of member names, signatures and scopes, and enters them in the
 * framework's class registry. Each of the Info functions builds one description by value;
 * registered() adds all four once and keeps references to the entries, which the public accessors
 * return. Whichever comes first, the static flag or an accessor call, triggers the registration.
 * The entries are plain text that the compiler does not check against the classes they describe,
 * so a changed member has to be changed here by hand.
 */
#include "engine/EngineClassInfo.h"

#include "framework/threads/Thread.h"

namespace {

using enum fw::MemberScope;

// Declared by the render thread and replaced by the check thread. Functions, not constants:
// registration may run from another file's static initialiser, before this file's.
fw::ClassMethod doRenderMethod()
{
    // Used in the tables of both thread classes, so the name and signature of the replaced method
    // cannot differ between them. No scope is given, which leaves the default of fw::ClassMethod.
    return {"doRender", "()"};
}

fw::ClassMethod makeDiffPicMethod()
{
    return {"makeDiffPic", "(a as Picture, b as Picture, ByRef count as Int32) as Picture",
            Protected};
}

fw::ClassInfo managerInfo()
{
    fw::ClassInfo info;
    info.name = "clsPDFRasterizationManager";
    // The values in an entry go by position: name, signature, scope and a flag. A flag can only be
    // given after a scope, which is why getSingletonInstance spells out Public. Neighbouring
    // string literals join into one signature, so the space at the end of the first part belongs
    // to the text.
    info.methods = {
        {"applyBoxToIgnoreMargins", "(pdfNumber as Int32, boxKind as Int32)"},
        {"cancelAutoCheck", "(flag as Boolean)"},
        {"clear", "()"},
        {"doAutocheck", "()"},
        {"doRasterize", "(diffOnly as Boolean)"},
        {"getActualPageNumPDF1", "(n as Int32) as Int32"},
        {"getActualPageNumPDF2", "(n as Int32) as Int32"},
        {"getCurrentPage", "() as Int32"},
        {"getNumDiffPixels", "() as Int32"},
        {"getNumPages", "() as Int32"},
        {"getP1", "() as Picture"},
        {"getP2", "() as Picture"},
        {"getPDF1PageCount", "() as Int32"},
        {"getPDF1Start", "() as Int32"},
        {"getPDF2PageCount", "() as Int32"},
        {"getPDF2Start", "() as Int32"},
        {"getPDFsValid", "() as Boolean"},
        {"getPDiff", "() as Picture"},
        {"getRasterParams", "() as pdfRasterizationParams"},
        {"getUOM", "() as Int32"},
        {"moveFirst", "()"},
        {"moveLast", "()"},
        {"moveNext", "()"},
        {"movePrevious", "()"},
        {"notifyListenersAutoCheckCancelled", "(flag as Boolean)"},
        {"notifyListenersAutoCheckComplete", "()"},
        {"notifyListenersAutoCheckProgress", "()"},
        {"notifyListenersNewPix", "()"},
        {"notifyListenersNewUOM", "()", Protected},
        {"notifyListenersParamsChanged", "()"},
        {"openfile", "(f as FolderItem) as CGPDFDocumentMBS", Protected},
        {"rasterizationComplete",
         "(thread as clsPDFRasterThread, pic1 as Picture, pic2 as Picture, diff as Picture, "
         "count as Int32)"},
        {"savePrefs", "()"},
        {"setPage", "(n as Int32)"},
        {"setPDF1", "(f as FolderItem)"},
        {"setPDF1Start", "(page as Int32)"},
        {"setPDF2", "(f as FolderItem)"},
        {"setPDF2Start", "(page as Int32)"},
        {"setRasterParams", "(params as pdfRasterizationParams)"},
        {"setUOM", "(uom as Int32)"},
        {"subscribe", "(listener as ifPDFRasterListener)"},
        {"unsubscribe", "(listener as ifPDFRasterListener)"},
        // Outside the class table.
        {"Constructor", "()", Private},
        {"getSingletonInstance", "(f as FolderItem) as clsPDFRasterizationManager", Public, true},
    };
    // Here the second value is the type; scope and flag follow as in the methods, and an entry
    // that stops after the type takes the defaults.
    info.properties = {
        {"autoCheckInProgress", "Boolean"},
        {"currentAutoCheckPageNum", "Int32"},
        {"currentPageNum", "Int32", Protected},
        {"mAutoCheckResults", "Int32()"},
        {"mAutoRasterizer", "clsPDFRasterThreadNice", Protected},
        {"mNumDiffPixels", "Int32", Protected},
        {"mRasterizer", "clsPDFRasterThread", Protected},
        {"mRasterParams", "pdfRasterizationParams", Protected},
        {"mUOM", "Int32", Protected},
        {"myInstance", "clsPDFRasterizationManager", Private, true},
        {"p1", "Picture", Protected},
        {"p2", "Picture", Protected},
        {"pdf1", "CGPDFDocumentMBS", Protected},
        {"pdf1StartPage", "Int32", Protected},
        {"pdf2", "CGPDFDocumentMBS", Protected},
        {"pdf2StartPage", "Int32", Protected},
        {"pDiff", "Picture", Protected},
        {"theListeners", "ifPDFRasterListener()", Protected},
    };
    return info;
}

fw::ClassInfo listenerInfo()
{
    fw::ClassInfo info;
    info.name = "ifPDFRasterListener";
    // Set for this entry alone; the three others keep the default kind of fw::ClassInfo.
    info.kind = fw::ClassInfo::Kind::Interface;
    info.methods = {
        {"autoCheckCancelled", "(flag as Boolean)"},
        {"autoCheckComplete", "(results() as Int32)"},
        {"autoCheckProgress", "(numPages as Int32, page as Int32, count as Int32)"},
        {"newPixReady", "()"},
        {"paramsChanged", "()"},
        {"uomChanged", "(uom as Int32)"},
    };
    return info;
}

fw::ClassInfo rasterThreadInfo()
{
    fw::ClassInfo info;
    info.name = "clsPDFRasterThread";
    // Taken from the framework's own description instead of a literal, so the two names cannot
    // drift apart.
    info.superclass = fw::Thread::classInfo().name;
    info.methods = {
        {"Event_Run", "()"},
        {"Destructor", "()"},
        doRenderMethod(),
        makeDiffPicMethod(),
        {"setProps",
         "(doc1 as CGPDFDocumentMBS, doc2 as CGPDFDocumentMBS, page1 as Int32, page2 as Int32, "
         "params as pdfRasterizationParams, diffOnly as Boolean)"},
    };
    info.properties = {
        {"doDiffPicOnly", "Boolean"},
        {"pdf1", "CGPDFDocumentMBS"},
        {"pdf1Page", "Int32"},
        {"pdf2", "CGPDFDocumentMBS"},
        {"pdf2Page", "Int32"},
        {"theParams", "pdfRasterizationParams"},
        {"p1", "Picture"},
        {"p2", "Picture"},
        {"p2ZeroOffsets", "Picture"},
    };
    return info;
}

fw::ClassInfo rasterThreadNiceInfo()
{
    fw::ClassInfo info;
    info.name = "clsPDFRasterThreadNice";
    // Has to match the name given in rasterThreadInfo() letter for letter, since only this text
    // links the two entries.
    info.superclass = "clsPDFRasterThread";
    // Lists just the two methods this class replaces; what it inherits is found through the
    // superclass.
    info.methods = {doRenderMethod(), makeDiffPicMethod()};
    return info;
}

// Holds references, not copies, so every caller of an accessor gets the same object. The entries
// must therefore stay in place for as long as the program uses them.
struct Registered {
    const fw::ClassInfo& manager;
    const fw::ClassInfo& listener;
    const fw::ClassInfo& rasterThread;
    const fw::ClassInfo& rasterThreadNice;
};

const Registered& registered()
{
    // A static local is initialised once, even when several threads make the first call together.
    // The braces are evaluated from left to right, so the thread class is added before its
    // subclass. The Info functions must not call registered() or an accessor: entering this
    // initialisation again from within is undefined.
    static const Registered entries{
        fw::ClassRegistry::instance().add(managerInfo()),
        fw::ClassRegistry::instance().add(listenerInfo()),
        fw::ClassRegistry::instance().add(rasterThreadInfo()),
        fw::ClassRegistry::instance().add(rasterThreadNiceInfo()),
    };
    return entries;
}

// The registry lists the engine from program start, before any engine object exists; the
// accessors still register on their own, as static initialisers of other files may run first.
[[maybe_unused]] const bool kRegisteredAtStart = (registered(), true);

} // namespace

// The first call of this or any other accessor adds all four classes, not just the one asked for.
const fw::ClassInfo& EngineClassInfo::manager()
{
    return registered().manager;
}

const fw::ClassInfo& EngineClassInfo::listener()
{
    return registered().listener;
}

const fw::ClassInfo& EngineClassInfo::rasterThread()
{
    return registered().rasterThread;
}

const fw::ClassInfo& EngineClassInfo::rasterThreadNice()
{
    // The superclass named in this entry was added in the same step, so it is registered by the
    // time this returns.
    return registered().rasterThreadNice;
}
