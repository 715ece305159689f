/*
 * Hands greyscale conversion to a plugin object through members bound once, at construction, from
 * the declaration strings. Both conversions turn the source into a handle, make the call and pass
 * the returned object to adoptPicture, which yields the shared picture. Alpha handling is not an
 * argument of either, so setIgnoreAlpha has to come before the conversion it should affect.
 */
#include "engine/fx/GrayscaleEffect.h"

#include "framework/plugins/PluginObject.h"

#include <cstdint>

namespace fx {

const QString GrayscaleEffect::kIgnoreAlphaSetDeclaration =
    QStringLiteral("GrayscaleEffect.IgnoreAlpha.Set");
// The argument list in Apply follows this text in order and type; change the two together.
const QString GrayscaleEffect::kApplyDeclaration = QStringLiteral(
    "GrayscaleEffect.Apply(source as Picture,grayscaleTypeValue as Integer,mask as Picture) as "
    "Picture");
const QString GrayscaleEffect::kApplySizedDeclaration =
    QStringLiteral("GrayscaleEffect.ApplySized(source as Picture,grayscaleTypeValue as "
                   "Integer,width as Integer,height as Integer) as Picture");

// The base class is built before the members whatever the order written here, so the filter is
// already set up when the three bind calls run.
GrayscaleEffect::GrayscaleEffect(fw::Cancellation* request)
    : PluginFilter(QStringLiteral("GrayscaleEffect"), request),
      m_setIgnoreAlpha(bind(kIgnoreAlphaSetDeclaration)), m_apply(bind(kApplyDeclaration)),
      m_applySized(bind(kApplySizedDeclaration))
{
}

void GrayscaleEffect::setIgnoreAlpha(bool ignore)
{
    object().call<void>(m_setIgnoreAlpha, ignore);
}

std::shared_ptr<fw::Picture> GrayscaleEffect::Apply(const std::shared_ptr<fw::Picture>& source,
                                                    qint32 grayscaleType,
                                                    const std::shared_ptr<fw::Picture>& mask)
{
    const fw::PluginRef from = handleOf(source);
    const fw::PluginRef maskHandle = handleOf(mask);
    return adoptPicture(object().call<QvObject*>(m_apply, from.get(), std::int32_t{grayscaleType},
                                                 maskHandle.get()));
}

std::shared_ptr<fw::Picture> GrayscaleEffect::ApplySized(const std::shared_ptr<fw::Picture>& source,
                                                         qint32 grayscaleType, qint32 width,
                                                         qint32 height)
{
    // There is no mask in this form: after the type come width and height, both plain integers, so
    // swapping them would still compile.
    const fw::PluginRef from = handleOf(source);
    return adoptPicture(object().call<QvObject*>(m_applySized, from.get(),
                                                 std::int32_t{grayscaleType}, std::int32_t{width},
                                                 std::int32_t{height}));
}

} // namespace fx
