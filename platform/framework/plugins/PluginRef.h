#pragma once
// An owning reference to a QvObject handle, for the framework's and the program's side:
// gives its reference up when it goes, so a handle a member returns is never leaked.
//
//     fw::PluginRef result = fw::PluginRef::adopt(comparer->call<QvObject*>(compare, ...));
//     std::shared_ptr<fw::Picture> picture = fw::PluginHandle::picture(result.get());

#include "framework/plugins/PluginAPI.h"

namespace fw {

class PluginRef {
public:
    PluginRef() = default;
    // Takes over a reference the caller was handed (a member's or service's result).
    static PluginRef adopt(QvObject* object) { return PluginRef(object); }
    // Adds a reference of its own to a handle someone else keeps.
    static PluginRef retain(QvObject* object);

    ~PluginRef();
    PluginRef(const PluginRef& other);
    PluginRef& operator=(const PluginRef& other);
    PluginRef(PluginRef&& other) noexcept;
    PluginRef& operator=(PluginRef&& other) noexcept;

    QvObject* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // Hands the reference on to the caller (who must give it up) and leaves this empty.
    QvObject* detach();
    void reset();

private:
    explicit PluginRef(QvObject* object) : m_object(object) {}

    QvObject* m_object = nullptr;
};

} // namespace fw
