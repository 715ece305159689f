/*
 * Passes a picture and its mask to the plug-in's invert member, which is bound once at
 * construction and reused by every call.
 */
#include "engine/fx/InvertEffect.h"

#include "framework/plugins/PluginObject.h"

namespace fx {

const QString InvertEffect::kApplyInPlaceDeclaration =
    QStringLiteral("InvertEffect.ApplyInPlace(source as Picture,mask as Picture)");

InvertEffect::InvertEffect()
    : PluginFilter(QStringLiteral("InvertEffect")), m_applyInPlace(bind(kApplyInPlaceDeclaration))
{
}

void InvertEffect::ApplyInPlace(const std::shared_ptr<fw::Picture>& source,
                                const std::shared_ptr<fw::Picture>& mask)
{
    // Both handles are locals so that they outlive the call, which receives only raw pointers.
    const fw::PluginRef target = handleOf(source);
    const fw::PluginRef maskHandle = handleOf(mask);
    object().call<void>(m_applyInPlace, target.get(), maskHandle.get());
}

} // namespace fx
