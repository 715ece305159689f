#pragma once
// MPImageFilter: the base class of every filter (the effects here, ImageComparer and
// ImageChannelMixer in their bundles). Its instance data is the FilterBaseRecord of
// ImageFilterAPI.h; its task runner spreads an operation's rows over MPTaskPool.

#include "imagefx/ImageFilterAPI.h"

namespace MPImageFilter {

const QvClassDefinition& classDefinition();

// Methods: Cancel() (ImageFilterAPI.h: cuts short the object's operations that can be cut
// short, now and later; callable from any thread).
//
// The runner of every filter: ranges of consecutive rows, as many as the context's hint
// allows (0 or less: one per core), never more than there are rows; rowsDone starts at 0.
// Once the context's cancel flag is set, no further range begins.
// The mode is not read: every caller asks for the one way this runner works.
void TaskRunner(FilterContext* context, FilterPartFn part, int32_t mode);

// The numbered services: 3 is CopyAtDepth, anything else NULL.
QvFunction ServiceLookup(int32_t service);

// Service 3: a new 32-bit picture with the picture's pixels (24 or 32 bits deep), alpha 255
// for a 24-bit one. NULL for another depth asked for or found, or when it cannot be made.
QvObject* CopyAtDepth(QvObject* picture, int32_t depth);

} // namespace MPImageFilter
