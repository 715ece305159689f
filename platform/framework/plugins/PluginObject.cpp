/*
 * Builds an object of a plug-in class as one zeroed block with a part for each class in its chain,
 * and finds data and properties in it. The parts stand in chain order with the object's own class
 * last; construction runs forwards over them, while destruction and property lookup run backwards.
 * A property lookup yields a slot that names the class owning the property, and the field and
 * setter helpers work from that slot.
 */
#include "framework/plugins/PluginObject.h"

#include "framework/base/UnhandledException.h"

namespace fw {

// The block comes from operator new[], whose alignment must cover the one promised to
// bundles for each part of the object.
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= QV_INSTANCE_DATA_ALIGNMENT);

// The chain must hold at least one record, since back() is read before anything else. Offsets are
// running sums: if the size macro gives 16 and 32 for two records, the parts start at 0 and 16 in
// a block of 48 bytes.
PluginObject::PluginObject(std::vector<const PluginClassRecord*> chain)
    : m_liveObject(chain.back()->name)
{
    std::vector<std::size_t> offsets;
    std::size_t size = 0;
    for (const auto* record : chain) {
        offsets.push_back(size);
        size += QV_INSTANCE_DATA_SIZE(record->instanceSize);
    }
    // Value-initialised: every field, object references included, starts as zero/nil.
    m_block = std::make_unique<std::byte[]>(size);
    for (std::size_t i = 0; i < chain.size(); ++i)
        m_parts.push_back({chain[i], m_block.get() + offsets[i]});
    // A separate loop, so that all parts are in place before the first constructor runs.
    for (const auto& part : m_parts) {
        if (part.record->constructor != nullptr)
            part.record->constructor(part.data);
    }
}

// A subclass's destructor runs while its superclass parts are still intact; the block itself is
// freed only after this body.
PluginObject::~PluginObject()
{
    for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it) {
        if (it->record->destructor != nullptr)
            it->record->destructor(it->data);
    }
}

const QString& PluginObject::className() const
{
    return m_parts.back().record->name;
}

void* PluginObject::data() const
{
    return m_parts.back().data;
}

void* PluginObject::findData(QStringView className) const noexcept
{
    for (const auto& part : m_parts) {
        if (part.record->name == className)
            return part.data;
    }
    return nullptr;
}

void* PluginObject::data(QStringView className) const
{
    if (void* found = findData(className))
        return found;
    throw RuntimeException(QStringLiteral("An object of the plug-in class '%1' has no part of "
                                          "the class '%2'.")
                               .arg(this->className(), className));
}

// The slot carries the data of the class that declares the property, not of the object's own
// class, because offsets count from that part's start.
PluginObject::Slot PluginObject::propertySlot(QStringView name) const
{
    // From the object's own class up, so a subclass's property hides a superclass's.
    for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it) {
        if (const auto* property = it->record->property(name))
            return {property, it->record, it->data};
    }
    throw RuntimeException(
        QStringLiteral("The plug-in class '%1' has no property '%2'.").arg(className(), name));
}

std::byte* PluginObject::fieldAddress(const Slot& slot, std::size_t size) const
{
    const std::size_t offset = slot.property->offset;
    // Subtracting after the first test avoids the overflow that offset + size could have. With an
    // instance size of 16 and offset 12, a 4-byte field passes and an 8-byte one throws.
    if (offset > slot.owner->instanceSize || size > slot.owner->instanceSize - offset)
        throw RuntimeException(
            QStringLiteral("The plug-in property '%1.%2' lies outside the instance data.")
                .arg(slot.owner->name, slot.property->name));
    return static_cast<std::byte*>(slot.self) + offset;
}

QvFunction PluginObject::setterOf(const Slot& slot) const
{
    if (slot.property->setter == nullptr)
        throw RuntimeException(QStringLiteral("The plug-in property '%1.%2' is read-only.")
                                   .arg(slot.owner->name, slot.property->name));
    return slot.property->setter;
}

} // namespace fw
