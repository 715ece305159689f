/*
 * Hands blend requests to a plugin object: the constructor binds one member for each declaration
 * string, and each method calls through its bound member. Apply has no mode argument, so a mode
 * must be set before the Apply it is meant for.
 */
#include "engine/fx/BlendEffect.h"

#include "framework/plugins/PluginObject.h"

#include <cstdint>

namespace fx {

const QString BlendEffect::kBlendModeSetDeclaration = QStringLiteral("BlendEffect.BlendMode.Set");
const QString BlendEffect::kApplyDeclaration = QStringLiteral(
    "BlendEffect.Apply(source as Picture, fillPicture as Picture,opacity as Double,fillMask as "
    "Picture,location as Point,size as Point) as Picture");

BlendEffect::BlendEffect()
    : PluginFilter(QStringLiteral("BlendEffect"))
    , m_setBlendMode(bind(kBlendModeSetDeclaration))
    , m_apply(bind(kApplyDeclaration))
{
}

void BlendEffect::setBlendMode(qint32 mode)
{
    object().call<void>(m_setBlendMode, std::int32_t{mode});
}

std::shared_ptr<fw::Picture> BlendEffect::Apply(const std::shared_ptr<fw::Picture>& source,
                                                const std::shared_ptr<fw::Picture>& fillPicture,
                                                double opacity)
{
    const fw::PluginRef from = handleOf(source);
    const fw::PluginRef fill = handleOf(fillPicture);
    // The declaration lists six parameters, so mask, location and size still need arguments. The
    // typed variable passes them as object pointers, not as nullptr's own type.
    QvObject* const none = nullptr;
    return adoptPicture(
        object().call<QvObject*>(m_apply, from.get(), fill.get(), opacity, none, none, none));
}

} // namespace fx
