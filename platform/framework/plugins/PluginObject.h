#pragma once
// An object of a plug-in class: one zero-filled block holding the instance data of every
// class of its chain, root first (the layout bundles rely on is described in PluginAPI.h).
// Creating it runs the constructors from the root down; destroying it runs the destructors
// from its own class up. An object must not outlive the registry that created it.

#include "framework/base/LiveObject.h"
#include "framework/plugins/PluginClassRecord.h"
#include "framework/plugins/PluginMember.h"

#include <QString>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace fw {

class PluginObject {
public:
    // `chain` (not empty) runs from the root class to the object's own class; every record
    // must stay valid for the object's life.
    explicit PluginObject(std::vector<const PluginClassRecord*> chain);
    ~PluginObject();
    PluginObject(const PluginObject&) = delete;
    PluginObject& operator=(const PluginObject&) = delete;

    const QString& className() const;
    // The instance data of the object's own class: `self` for its routines.
    void* data() const;
    // The instance data of one class of the chain; RuntimeException for a class the object
    // does not derive from.
    void* data(QStringView className) const;
    // The same, nullptr for a class the object does not derive from.
    void* findData(QStringView className) const noexcept;

    // Calls a member with `self` set to the instance data of the class that registered it,
    // so inherited members work on subclass objects.
    template <class R, class... A>
    R call(const PluginMember& member, A... args) const
    {
        void* self = member.isBound() ? data(member.className()) : nullptr;
        return member.call<R>(self, args...);
    }

    // Reads a property of the object's class or of a superclass: through its getter, or
    // straight from the instance data at the property's offset (the standard getter).
    template <class T>
    T property(QStringView name) const
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const Slot slot = propertySlot(name);
        if (slot.property->getter != nullptr)
            return reinterpret_cast<T (*)(void*)>(slot.property->getter)(slot.self);
        T value{};
        std::memcpy(&value, fieldAddress(slot, sizeof(T)), sizeof(T));
        return value;
    }

    // Sets a property through its setter; RuntimeException when it is read-only.
    template <class T>
    void setProperty(QStringView name, T value) const
    {
        const Slot slot = propertySlot(name);
        reinterpret_cast<void (*)(void*, T)>(setterOf(slot))(slot.self, value);
    }

private:
    struct Part {
        const PluginClassRecord* record;
        std::byte* data;
    };
    struct Slot {
        const PluginProperty* property;
        const PluginClassRecord* owner;
        void* self;
    };

    Slot propertySlot(QStringView name) const;
    std::byte* fieldAddress(const Slot& slot, std::size_t size) const;
    QvFunction setterOf(const Slot& slot) const;

    std::vector<Part> m_parts; // root first
    std::unique_ptr<std::byte[]> m_block;
    // Lists the object under its own class among the live objects.
    LiveObject m_liveObject;
};

} // namespace fw
