#pragma once
// ImageChannelMixer (superclass MPImageFilter): splits a 32-bit picture into channels and
// combines channels into a new 32-bit picture. Failures set the base record's ErrorCode and
// leave it set; a success never clears it.

#include "EBitmap.h"

// The instance data: the eight results of the last ExtractChannels, each a read-only
// property, each holding its own reference (NULL when not asked for).
struct MixerData {
    QvObject* redChannel;
    QvObject* greenChannel;
    QvObject* blueChannel;
    QvObject* alphaChannel;
    QvObject* redChannelPicture;
    QvObject* greenChannelPicture;
    QvObject* blueChannelPicture;
    QvObject* alphaChannePicture; // the source's own mask, not a copy
};

namespace ImageChannelMixer {

const QvClassDefinition& classDefinition();

void Mixer_Constructor(void* self);
// Gives up all eight results and sets them to NULL; the destructor and the start of every
// extraction that gets past its refusals.
void Mixer_Clear(void* self);

void Mixer_Extract(void* self, QvObject* source, int32_t flags);
QvObject* Mixer_Combine1(void* self, QvObject* red, QvObject* green, QvObject* blue);
QvObject* Mixer_Combine2(void* self, QvObject* red, QvObject* green, QvObject* blue);
QvObject* Mixer_Combine3(void* self, QvObject* red, QvObject* green, QvObject* blue,
                         QvObject* alpha);
QvObject* Mixer_Combine4(void* self, QvObject* red, QvObject* green, QvObject* blue,
                         QvObject* alpha);

} // namespace ImageChannelMixer
