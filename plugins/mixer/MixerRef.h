#pragma once
// One reference to a framework object, given up when the holder goes: every path out of an
// operation, early refusals included, releases exactly what it took.

#include "EBitmap.h"

class MixerRef {
public:
    MixerRef() = default;
    // Takes over a reference the bundle was handed (a service's result).
    static MixerRef adopt(QvObject* object) { return MixerRef(object); }

    ~MixerRef() { reset(); }
    MixerRef(const MixerRef&) = delete;
    MixerRef& operator=(const MixerRef&) = delete;
    MixerRef(MixerRef&& other) noexcept : m_object(other.detach()) {}
    MixerRef& operator=(MixerRef&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_object = other.detach();
        }
        return *this;
    }

    QvObject* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Hands the reference on (to a caller or a field) and holds nothing afterwards.
    QvObject* detach()
    {
        QvObject* object = m_object;
        m_object = nullptr;
        return object;
    }

    void reset()
    {
        if (m_object != nullptr && EUnlockObject != nullptr)
            EUnlockObject(m_object);
        m_object = nullptr;
    }

private:
    explicit MixerRef(QvObject* object) : m_object(object) {}

    QvObject* m_object = nullptr;
};
