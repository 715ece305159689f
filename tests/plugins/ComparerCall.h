#pragma once
// One ImageComparer and its members bound by declaration text, as the program binds them.

#include "framework/plugins/PluginMember.h"
#include "framework/plugins/PluginRef.h"
#include "framework/plugins/PluginRegistry.h"

#include <QString>
#include <cstdint>

namespace pluginstest {

// What the main Compare returned. changedPixelCount and difference start at values the
// comparer never writes, so a test sees whether it wrote them.
struct CompareOutcome {
    static constexpr std::int32_t kUnwritten = -777;
    fw::PluginRef picture;
    std::int32_t changedPixelCount = kUnwritten;
    std::int32_t difference = kUnwritten;
};

class ComparerCall {
public:
    // A new ImageComparer.
    explicit ComparerCall(const fw::PluginRegistry& registry);
    // Calls on an ImageComparer the test already holds (one it set up or will cancel).
    ComparerCall(const fw::PluginRegistry& registry, fw::PluginRef object);

    CompareOutcome compare(const fw::PluginRef& p1, const fw::PluginRef& p2,
                           std::uint32_t diffColor, std::int32_t tolerance) const;
    // The comparison with the pages and the inverted mask laid over it in the same pass.
    CompareOutcome compareOverlaid(const fw::PluginRef& p1, const fw::PluginRef& p2,
                                   std::uint32_t diffColor, std::int32_t tolerance,
                                   double pageOpacity, double maskOpacity) const;
    // The same with p1 (greyed 1) or p2 (greyed 2) first filled with the grey of `source`.
    CompareOutcome compareOverlaidGreying(const fw::PluginRef& p1, const fw::PluginRef& p2,
                                          std::int32_t greyed, const fw::PluginRef& source,
                                          std::uint32_t diffColor, std::int32_t tolerance,
                                          double pageOpacity, double maskOpacity) const;
    bool differs(const fw::PluginRef& p1, const fw::PluginRef& p2) const;
    void setMask(const fw::PluginRef& mask) const;
    // The Mask field as the standard getter reads it.
    QvObject* mask() const;
    // 0 (the default) spreads the rows over every core, 1 runs them on one thread.
    void setTasks(std::int32_t hint) const;
    std::int32_t errorCode() const;

    const fw::PluginRef& object() const { return m_object; }

private:
    fw::PluginRef m_object;
    fw::PluginMember m_compare;
    fw::PluginMember m_compareOverlaid;
    fw::PluginMember m_compareOverlaidGreying;
    fw::PluginMember m_compareBoolean;
    fw::PluginMember m_setMask;
};

} // namespace pluginstest
