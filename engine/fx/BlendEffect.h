#pragma once
// The image-effects bundle's BlendEffect as the program calls it.

#include "engine/fx/PluginFilter.h"

#include <QtGlobal>

namespace fx {

class BlendEffect : public PluginFilter {
public:
    static const QString kBlendModeSetDeclaration;
    static const QString kApplyDeclaration;

    BlendEffect();

    // 1 is normal blending, the one mode offered.
    void setBlendMode(qint32 mode);

    // A new picture: the source with the fill picture laid over its top-left part at the
    // opacity (0 to 1), or nullptr on failure. The program passes no fill mask, location or
    // size, so the proxy offers none. Neither picture is changed.
    std::shared_ptr<fw::Picture> Apply(const std::shared_ptr<fw::Picture>& source,
                                       const std::shared_ptr<fw::Picture>& fillPicture,
                                       double opacity);

private:
    fw::PluginMember m_setBlendMode;
    fw::PluginMember m_apply;
};

} // namespace fx
