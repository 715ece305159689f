#pragma once
// The program's side of one object of an image-filter class of the plug-in bundles: creates
// the object through the plug-in table and gives the proxies of the single classes (the
// comparer and the effects) the few conversions every call needs. Pictures cross the boundary
// as handles; a picture handed in stays the caller's, a picture handed back is new and
// belongs to the caller.
//
// Threads: objects may be created, called and dropped on any OS thread (the render threads
// call them from workers). The plug-in table is only read once the bundles are loaded, and
// handle counts and the picture services are thread-safe. One object is used by one thread
// at a time; only the cancelling of the request it follows comes from another thread.
//
// Cancelling: an object made for a request follows the request's fw::Cancellation. Once the
// request is cancelled (before or during a call), the plug-in's pass stops within a band of
// rows and the call hands back nothing (nullptr), as for a failure of the call.

#include "framework/base/Cancellation.h"
#include "framework/graphics/Picture.h"
#include "framework/plugins/PluginMember.h"
#include "framework/plugins/PluginRef.h"

#include <QString>
#include <memory>

namespace fw {
class PluginObject;
}

namespace fx {

class PluginFilter {
public:
    // The member that hands a request's cancel to the object.
    static const QString kCancelDeclaration;

    PluginFilter(const PluginFilter&) = delete;
    PluginFilter& operator=(const PluginFilter&) = delete;

protected:
    // A new object of the class, constructors run, following `request` (may be null: never
    // cancelled); fw::RuntimeException when the bundles are not loaded.
    PluginFilter(const QString& className, fw::Cancellation* request);
    ~PluginFilter();

    fw::PluginObject& object() const;

    // The member bound under the declaration text; an unbound member raises a
    // fw::RuntimeException naming the text when it is called.
    static fw::PluginMember bind(const QString& declaration);
    // A handle of the caller's picture (no copy of the pixels); empty for nullptr.
    static fw::PluginRef handleOf(const std::shared_ptr<fw::Picture>& picture);
    // The picture of a handle a member returned, whose reference is given up here.
    static std::shared_ptr<fw::Picture> adoptPicture(QvObject* handle);

private:
    fw::PluginRef m_object;
    fw::PluginMember m_cancel;
    // Declared last: unhooked before the object goes, and never while the hook runs.
    fw::Cancellation::Hook m_followRequest;
};

} // namespace fx
