#pragma once
// The image-effects bundle's GrayscaleEffect as the program calls it.

#include "engine/fx/PluginFilter.h"

#include <QtGlobal>

namespace fx {

class GrayscaleEffect : public PluginFilter {
public:
    static const QString kIgnoreAlphaSetDeclaration;
    static const QString kApplyDeclaration;

    GrayscaleEffect();

    // True keeps the result opaque.
    void setIgnoreAlpha(bool ignore);

    // A new grey picture of the source's size (type 2 is the one type offered), or nullptr on
    // failure. The source is not changed.
    std::shared_ptr<fw::Picture> Apply(const std::shared_ptr<fw::Picture>& source,
                                       qint32 grayscaleType,
                                       const std::shared_ptr<fw::Picture>& mask);

private:
    fw::PluginMember m_setIgnoreAlpha;
    fw::PluginMember m_apply;
};

} // namespace fx
