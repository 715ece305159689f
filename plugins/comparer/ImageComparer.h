#pragma once
// ImageComparer (superclass MPImageFilter): compares two pictures pixel by pixel.
//
// Compare(p1, p2, diffColor, tolerance, ByRef changedPixelCount, ByRef difference) as Picture
//   builds a new 32-bit difference picture of the pictures' size: white where a pixel is
//   unchanged or left out by the Mask, diffColor where it changed; changedPixelCount gets the
//   number of changed pixels, difference one of the DIFFERENCE_ constants. A pixel changed
//   when a colour byte differs (tolerance 0) or when its colour distance, truncated toward
//   zero, exceeds the tolerance (1 to 442).
// CompareOverlaid(p1, p2, diffColor, tolerance, ByRef changedPixelCount, ByRef difference,
//   pageOpacity as Double, maskOpacity as Double) as Picture is that comparison with p1 and
//   then p2 blended over the result at pageOpacity and, when a Mask is set, the inverted mask
//   at maskOpacity: the bytes Compare, then BlendEffect (normal mode) and InvertEffect would
//   give, made in one pass while each row is in the cache. Opacities run from 0 to 1.
// CompareOverlaidGreying(p1, p2, greyed as Integer, source as Picture, diffColor, tolerance,
//   ByRef changedPixelCount, ByRef difference, pageOpacity, maskOpacity) as Picture is
//   CompareOverlaid after the picture named by greyed (1 p1, 2 p2; both 32 bits deep) was
//   filled with the grey of source (24 or 32 bits) as GrayscaleEffect.ApplySized would make
//   it with IgnoreAlpha set: each row is greyed right before it is compared, so the grey page
//   is made in the comparison's own pass. greyed other than 1 or 2, no source or 24-bit
//   pictures: ErrorCode 4; a source that cannot be locked or of another depth: ErrorCode 2.
// Compare(p1, p2) as Boolean answers whether any compared pixel differs, stopping at the
//   first difference.
// Mask (Picture): pixels whose mask pixel has red 255, green 255 and blue not 0 are left
//   out. A set mask that cannot be locked, is smaller than the pictures or is neither 24 nor
//   32 bits deep fails the comparison (ErrorCode 1) rather than comparing without it.
//
// Every operation can be cut short by Cancel() (MPImageFilter), also while it runs: it then
// stops within a band of rows and fails with ErrorCode 5 (difference DIFFERENCE_ERROR).
//
// Every failure returns nil (or False), writes difference, leaves changedPixelCount alone
// and sets ErrorCode as the other filters do; nothing is raised.

#include "framework/plugins/PluginAPI.h"

namespace ImageComparer {

const QvClassDefinition& classDefinition();

// The values of `difference`.
constexpr int32_t DIFFERENCE_ERROR = -1;
constexpr int32_t DIFFERENCE_NONE = 0;
constexpr int32_t DIFFERENCE_PIXELDEPTH = 1;
constexpr int32_t DIFFERENCE_SIZE = 2;
constexpr int32_t DIFFERENCE_PIXELS = 3;

// The largest tolerance accepted: just above the largest colour distance, sqrt(3 × 255²).
constexpr int32_t kMaxTolerance = 442;

} // namespace ImageComparer
