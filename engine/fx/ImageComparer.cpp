/*
 * Compares two pictures through a plugin object, in three forms: plain, overlaid, and overlaid
 * with a greying step that takes a further source picture. Each form returns a picture and also
 * reports a changed pixel count and a difference value through the caller's references. The mask
 * is not an argument of the comparisons, so setMask has to be called before the one it is meant
 * for.
 */
#include "engine/fx/ImageComparer.h"

#include "framework/plugins/PluginObject.h"

#include <cstdint>

namespace fx {

// The two ByRef parameters are passed as addresses of 32-bit integers and the others by value; the
// argument list of the call must keep to this order.
const QString ImageComparer::kCompareDeclaration = QStringLiteral(
    "ImageComparer.Compare(p1 as Picture, p2 as Picture, diffColor as Color, tolerance as "
    "Integer, ByRef changedPixelCount as Integer, ByRef difference as Integer) as Picture");
const QString ImageComparer::kCompareOverlaidDeclaration = QStringLiteral(
    "ImageComparer.CompareOverlaid(p1 as Picture, p2 as Picture, diffColor as Color, tolerance "
    "as Integer, ByRef changedPixelCount as Integer, ByRef difference as Integer, pageOpacity "
    "as Double, maskOpacity as Double) as Picture");
// Here greyed and source stand between the second picture and the colour, not at the end as the
// two opacities do.
const QString ImageComparer::kCompareOverlaidGreyingDeclaration = QStringLiteral(
    "ImageComparer.CompareOverlaidGreying(p1 as Picture, p2 as Picture, greyed as Integer, "
    "source as Picture, diffColor as Color, tolerance as Integer, ByRef changedPixelCount as "
    "Integer, ByRef difference as Integer, pageOpacity as Double, maskOpacity as Double) as "
    "Picture");
const QString ImageComparer::kMaskSetDeclaration = QStringLiteral("ImageComparer.Mask.Set");

ImageComparer::ImageComparer(fw::Cancellation* request)
    : PluginFilter(QStringLiteral("ImageComparer"), request), m_compare(bind(kCompareDeclaration)),
      m_compareOverlaid(bind(kCompareOverlaidDeclaration)),
      m_compareOverlaidGreying(bind(kCompareOverlaidGreyingDeclaration)),
      m_setMask(bind(kMaskSetDeclaration))
{
}

void ImageComparer::setMask(const std::shared_ptr<fw::Picture>& mask)
{
    const fw::PluginRef handle = handleOf(mask);
    object().call<void>(m_setMask, handle.get());
}

std::shared_ptr<fw::Picture> ImageComparer::Compare(const std::shared_ptr<fw::Picture>& p1,
                                                    const std::shared_ptr<fw::Picture>& p2,
                                                    fw::Color diffColor, qint32 tolerance,
                                                    qint32& changedPixelCount, qint32& difference)
{
    const fw::PluginRef first = handleOf(p1);
    const fw::PluginRef second = handleOf(p2);
    // The locals start from the caller's values, so if the call leaves one unwritten, the caller's
    // number comes back unchanged.
    std::int32_t count = changedPixelCount;
    std::int32_t kind = difference;
    // The colour travels as one 32-bit number with red in bits 16 to 23, green in 8 to 15 and blue
    // in 0 to 7: for rgb(255, 0, 0) the low 24 bits are 0xFF0000.
    QvObject* result = object().call<QvObject*>(m_compare, first.get(), second.get(),
                                                std::uint32_t{diffColor.value()},
                                                std::int32_t{tolerance}, &count, &kind);
    // Both numbers are copied back before the result is looked at, so the caller receives them
    // even when no picture was returned.
    changedPixelCount = count;
    difference = kind;
    return adoptPicture(result);
}

std::shared_ptr<fw::Picture> ImageComparer::CompareOverlaid(const std::shared_ptr<fw::Picture>& p1,
                                                            const std::shared_ptr<fw::Picture>& p2,
                                                            fw::Color diffColor, qint32 tolerance,
                                                            qint32& changedPixelCount,
                                                            qint32& difference, double pageOpacity,
                                                            double maskOpacity)
{
    const fw::PluginRef first = handleOf(p1);
    const fw::PluginRef second = handleOf(p2);
    std::int32_t count = changedPixelCount;
    std::int32_t kind = difference;
    // The opacities follow the two addresses, page first and mask second. Both are doubles, so
    // exchanging them would compile and silently swap their roles.
    QvObject* result = object().call<QvObject*>(
        m_compareOverlaid, first.get(), second.get(), std::uint32_t{diffColor.value()},
        std::int32_t{tolerance}, &count, &kind, pageOpacity, maskOpacity);
    changedPixelCount = count;
    difference = kind;
    return adoptPicture(result);
}

std::shared_ptr<fw::Picture> ImageComparer::CompareOverlaidGreying(
    const std::shared_ptr<fw::Picture>& p1, const std::shared_ptr<fw::Picture>& p2, qint32 greyed,
    const std::shared_ptr<fw::Picture>& source, fw::Color diffColor, qint32 tolerance,
    qint32& changedPixelCount, qint32& difference, double pageOpacity, double maskOpacity)
{
    const fw::PluginRef first = handleOf(p1);
    const fw::PluginRef second = handleOf(p2);
    const fw::PluginRef from = handleOf(source);
    std::int32_t count = changedPixelCount;
    std::int32_t kind = difference;
    // Ten arguments, in the declaration's order. The braces around the integers fix their width at
    // 32 bits and reject a narrowing conversion at compile time, should a parameter type ever
    // grow.
    QvObject* result =
        object().call<QvObject*>(m_compareOverlaidGreying, first.get(), second.get(),
                                 std::int32_t{greyed}, from.get(), std::uint32_t{diffColor.value()},
                                 std::int32_t{tolerance}, &count, &kind, pageOpacity, maskOpacity);
    changedPixelCount = count;
    difference = kind;
    return adoptPicture(result);
}

} // namespace fx
