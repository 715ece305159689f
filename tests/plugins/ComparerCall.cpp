/*
 * Drives one plugin object through members that a registry looks up from declaration text.
 * Construction fixes the object and binds the methods once; later calls reach the object through
 * m_object and pass it the raw pointers inside the PluginRefs. The picture comparisons pack their
 * returned picture and two ByRef numbers into a CompareOutcome. Mask, task hint and error code
 * live in the plugin object, so set the first two before comparing and read the code afterwards.
 */
#include "ComparerCall.h"

#include "framework/plugins/PluginHandle.h"
#include "framework/plugins/PluginObject.h"

#include <utility>

namespace pluginstest {

ComparerCall::ComparerCall(const fw::PluginRegistry& registry)
    : ComparerCall(registry, fw::PluginHandle::wrapObject(
                                 registry.createInstance(QStringLiteral("ImageComparer"))))
{
}

// The other constructor delegates here, so the declaration texts stand in one place. Compare is
// bound twice: the two overloads share a name, and only the parameter list and return type in the
// text tell them apart.
ComparerCall::ComparerCall(const fw::PluginRegistry& registry, fw::PluginRef object)
    : m_object(std::move(object)),
      m_compare(registry.bindMember(QStringLiteral(
          "ImageComparer.Compare(p1 as Picture, p2 as Picture, diffColor as Color, tolerance "
          "as Integer, ByRef changedPixelCount as Integer, ByRef difference as Integer) as "
          "Picture"))),
      m_compareOverlaid(registry.bindMember(QStringLiteral(
          "ImageComparer.CompareOverlaid(p1 as Picture, p2 as Picture, diffColor as Color, "
          "tolerance as Integer, ByRef changedPixelCount as Integer, ByRef difference as "
          "Integer, pageOpacity as Double, maskOpacity as Double) as Picture"))),
      m_compareOverlaidGreying(registry.bindMember(QStringLiteral(
          "ImageComparer.CompareOverlaidGreying(p1 as Picture, p2 as Picture, greyed as "
          "Integer, source as Picture, diffColor as Color, tolerance as Integer, ByRef "
          "changedPixelCount as Integer, ByRef difference as Integer, pageOpacity as Double, "
          "maskOpacity as Double) as Picture"))),
      m_compareBoolean(registry.bindMember(
          QStringLiteral("ImageComparer.Compare(p1 as Picture, p2 as Picture) as Boolean"))),
      m_setMask(registry.bindMember(QStringLiteral("ImageComparer.Mask.Set")))
{
}

CompareOutcome ComparerCall::compare(const fw::PluginRef& p1, const fw::PluginRef& p2,
                                     std::uint32_t diffColor, std::int32_t tolerance) const
{
    CompareOutcome outcome;
    // The two counters go by address for the ByRef parameters. If the call fails before writing
    // one, it still holds kUnwritten (-777).
    QvObject* result = fw::PluginHandle::object(m_object.get())
                           ->call<QvObject*>(m_compare, p1.get(), p2.get(), diffColor, tolerance,
                                             &outcome.changedPixelCount, &outcome.difference);
    // A null result becomes an empty PluginRef, which callers test as false.
    outcome.picture = fw::PluginRef::adopt(result);
    return outcome;
}

CompareOutcome ComparerCall::compareOverlaid(const fw::PluginRef& p1, const fw::PluginRef& p2,
                                             std::uint32_t diffColor, std::int32_t tolerance,
                                             double pageOpacity, double maskOpacity) const
{
    CompareOutcome outcome;
    // Arguments follow the order of the bound text: both ByRef addresses come before the two
    // opacities.
    QvObject* result = fw::PluginHandle::object(m_object.get())
                           ->call<QvObject*>(m_compareOverlaid, p1.get(), p2.get(), diffColor,
                                             tolerance, &outcome.changedPixelCount,
                                             &outcome.difference, pageOpacity, maskOpacity);
    outcome.picture = fw::PluginRef::adopt(result);
    return outcome;
}

CompareOutcome ComparerCall::compareOverlaidGreying(const fw::PluginRef& p1,
                                                    const fw::PluginRef& p2, std::int32_t greyed,
                                                    const fw::PluginRef& source,
                                                    std::uint32_t diffColor, std::int32_t tolerance,
                                                    double pageOpacity, double maskOpacity) const
{
    CompareOutcome outcome;
    // Here greyed and source stand between the pictures and the colour, again as the bound text
    // orders them.
    QvObject* result =
        fw::PluginHandle::object(m_object.get())
            ->call<QvObject*>(m_compareOverlaidGreying, p1.get(), p2.get(), greyed, source.get(),
                              diffColor, tolerance, &outcome.changedPixelCount, &outcome.difference,
                              pageOpacity, maskOpacity);
    outcome.picture = fw::PluginRef::adopt(result);
    return outcome;
}

// False means "no difference found" but also "could not compare"; there is no second output, so
// read errorCode() to notice a failure that sets one.
bool ComparerCall::differs(const fw::PluginRef& p1, const fw::PluginRef& p2) const
{
    return fw::PluginHandle::object(m_object.get())
        ->call<bool>(m_compareBoolean, p1.get(), p2.get());
}

// The mask stays set for later comparisons on the same object. The method can be const because it
// changes the plugin object, not this wrapper.
void ComparerCall::setMask(const fw::PluginRef& mask) const
{
    fw::PluginHandle::object(m_object.get())->call<void>(m_setMask, mask.get());
}

// Returns the getter's raw pointer without adopting it, so the caller must not release it; null
// when no mask is set.
QvObject* ComparerCall::mask() const
{
    return fw::PluginHandle::object(m_object.get())->property<QvObject*>(u"Mask");
}

void ComparerCall::setTasks(std::int32_t hint) const
{
    fw::PluginHandle::object(m_object.get())
        ->setProperty<std::int32_t>(u"MultiprocessingHint", hint);
}

// A successful comparison does not reset this value, so it may stem from an earlier call.
std::int32_t ComparerCall::errorCode() const
{
    return fw::PluginHandle::object(m_object.get())->property<std::int32_t>(u"ErrorCode");
}

} // namespace pluginstest
