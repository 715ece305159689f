#pragma once
// The comparer bundle's ImageComparer as the program calls it: the ignored-band mask and the
// main comparison, through the members bound by declaration text.

#include "engine/fx/PluginFilter.h"
#include "framework/graphics/Color.h"

#include <QtGlobal>

namespace fx {

class ImageComparer : public PluginFilter {
public:
    static const QString kCompareDeclaration;
    static const QString kCompareOverlaidDeclaration;
    static const QString kCompareOverlaidGreyingDeclaration;
    static const QString kMaskSetDeclaration;

    // Following `request` (may be null), as PluginFilter says.
    explicit ImageComparer(fw::Cancellation* request = nullptr);

    // White mask pixels keep their pixel out of the comparison; nullptr compares every pixel.
    // The comparer holds a reference until the object goes or another mask is set.
    void setMask(const std::shared_ptr<fw::Picture>& mask);

    // Compares two pictures of equal size and depth. Returns the difference picture (white
    // where unchanged or masked, diffColor where changed), or nullptr on every failure.
    // `changedPixelCount` is written only when the comparison ran; `difference` receives the
    // comparer's kind of difference in every case.
    std::shared_ptr<fw::Picture> Compare(const std::shared_ptr<fw::Picture>& p1,
                                         const std::shared_ptr<fw::Picture>& p2,
                                         fw::Color diffColor, qint32 tolerance,
                                         qint32& changedPixelCount, qint32& difference);

    // Compare with p1 and then p2 blended over the difference picture at pageOpacity and, when
    // a mask is set, the inverted mask at maskOpacity: the pictures two BlendEffect passes and
    // a third over the inverted mask would give, made in the comparison's own pass.
    std::shared_ptr<fw::Picture> CompareOverlaid(const std::shared_ptr<fw::Picture>& p1,
                                                 const std::shared_ptr<fw::Picture>& p2,
                                                 fw::Color diffColor, qint32 tolerance,
                                                 qint32& changedPixelCount, qint32& difference,
                                                 double pageOpacity, double maskOpacity);

    // CompareOverlaid after the picture named by `greyed` (1 p1, 2 p2, both 32 bits) was
    // filled with the grey of `source` at its size (cut off or widened with white), each row
    // greyed just before it is compared: the grey page is made in the comparison's own pass.
    std::shared_ptr<fw::Picture> CompareOverlaidGreying(
        const std::shared_ptr<fw::Picture>& p1, const std::shared_ptr<fw::Picture>& p2,
        qint32 greyed, const std::shared_ptr<fw::Picture>& source, fw::Color diffColor,
        qint32 tolerance, qint32& changedPixelCount, qint32& difference, double pageOpacity,
        double maskOpacity);

private:
    fw::PluginMember m_compare;
    fw::PluginMember m_compareOverlaid;
    fw::PluginMember m_compareOverlaidGreying;
    fw::PluginMember m_setMask;
};

} // namespace fx
