#pragma once
// The image-effects bundle's GrayscaleEffect as the program calls it.

#include "engine/fx/PluginFilter.h"

#include <QtGlobal>

namespace fx {

class GrayscaleEffect : public PluginFilter {
public:
    static const QString kIgnoreAlphaSetDeclaration;
    static const QString kApplyDeclaration;
    static const QString kApplySizedDeclaration;

    // Following `request` (may be null), as PluginFilter says.
    explicit GrayscaleEffect(fw::Cancellation* request = nullptr);

    // True keeps the result opaque.
    void setIgnoreAlpha(bool ignore);

    // A new grey picture of the source's size (type 2 is the one type offered), or nullptr on
    // failure. The source is not changed.
    std::shared_ptr<fw::Picture> Apply(const std::shared_ptr<fw::Picture>& source,
                                       qint32 grayscaleType,
                                       const std::shared_ptr<fw::Picture>& mask);
    // The grey picture of Apply at width x height: drawn at the top-left corner, cut off or
    // widened with white, in one pass. nullptr on failure.
    std::shared_ptr<fw::Picture> ApplySized(const std::shared_ptr<fw::Picture>& source,
                                            qint32 grayscaleType, qint32 width, qint32 height);

private:
    fw::PluginMember m_setIgnoreAlpha;
    fw::PluginMember m_apply;
    fw::PluginMember m_applySized;
};

} // namespace fx
