/*
 * Wraps framework services in calls that tolerate a missing service. Each method looks its service
 * up by name on its first call and keeps the result in a function-local static, whose
 * initialisation C++ guarantees to happen once even with several threads. A failed lookup is kept
 * too and is not tried again.
 */
#include "mixer/MixerServices.h"

QvObject* MixerServices::newPicture(int32_t width, int32_t height)
{
    static const auto service = HCallService<QvPictureNewFn>(QV_SERVICE_PICTURE_NEW);
    return service != nullptr ? service(width, height, 32) : nullptr;
}

QvObject* MixerServices::mask(QvObject* picture)
{
    static const auto service = HCallService<QvPictureMaskFn>(QV_SERVICE_PICTURE_MASK);
    return service != nullptr ? service(picture, 0) : nullptr;
}

void MixerServices::setMask(QvObject* picture, QvObject* mask)
{
    // A missing service leaves the picture without the new mask, and the caller gets no sign of
    // it.
    static const auto service = HCallService<QvPictureSetMaskFn>(QV_SERVICE_PICTURE_SET_MASK);
    if (service != nullptr)
        service(picture, mask);
}

QvObject* MixerServices::newByteArray(int32_t upperBound)
{
    static const auto service = HCallService<QvArrayNewFn>(QV_SERVICE_ARRAY_NEW);
    // The bound is the last index, not the count: a 4 × 3 channel needs 12 bytes, so its bound is
    // 11.
    return service != nullptr ? service(QV_ARRAY_UINT8, upperBound) : nullptr;
}

uint8_t* MixerServices::byteArrayData(QvObject* array, int32_t* count)
{
    static const auto service = HCallService<QvArrayUInt8DataFn>(QV_SERVICE_ARRAY_UINT8_DATA);
    *count = 0;
    return service != nullptr ? service(array, count) : nullptr;
}

QvObject* MixerServices::newInstance(const QvClassRef* classRef)
{
    static const auto service = HCallService<QvNewInstanceFn>(QV_SERVICE_CLASS_NEW_INSTANCE);
    // A null class reference, as left when the entry could not obtain one, ends here as no object.
    return service != nullptr && classRef != nullptr ? service(classRef) : nullptr;
}

void* MixerServices::instanceData(QvObject* object, const QvClassRef* classRef)
{
    static const auto service = HCallService<QvInstanceDataFn>(QV_SERVICE_OBJECT_INSTANCE_DATA);
    return service != nullptr && object != nullptr && classRef != nullptr
               ? service(object, classRef)
               : nullptr;
}
