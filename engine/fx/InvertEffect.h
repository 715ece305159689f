#pragma once
// The image-effects bundle's InvertEffect as the program calls it.

#include "engine/fx/PluginFilter.h"

namespace fx {

class InvertEffect : public PluginFilter {
public:
    static const QString kApplyInPlaceDeclaration;

    InvertEffect();

    // Inverts red, green and blue of every pixel of the picture itself: only for a picture
    // that nobody else holds.
    void ApplyInPlace(const std::shared_ptr<fw::Picture>& source,
                      const std::shared_ptr<fw::Picture>& mask);

private:
    fw::PluginMember m_applyInPlace;
};

} // namespace fx
