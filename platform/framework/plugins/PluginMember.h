#pragma once
// One entry of the plug-in member table: the routine a bundle registered under a declaration
// text, e.g. "ImageComparer.Compare(p1 as Picture, p2 as Picture) as Boolean".
//
// The routine crosses the boundary untyped; its C signature is fixed by the declaration
// text, and the caller states it when calling:
//     // "SampleAdder.Add(a as Integer, b as Integer) as Integer"
//     int32_t sum = member.call<int32_t>(self, int32_t{2}, int32_t{3});
//     // called as int32_t (*)(void* self, int32_t, int32_t)
// Argument types are taken from the arguments as passed, so pass values of exactly the C
// types the routine takes (int32_t, not long; void*, not a derived pointer).
//
// An unbound entry (no bundle registered the declaration) keeps its declaration text and
// raises a RuntimeException naming it when called, instead of jumping to nowhere.

#include "framework/plugins/PluginAPI.h"

#include <QString>

namespace fw {

class PluginMember {
public:
    PluginMember() = default;
    PluginMember(QString declarationText, QString owner, QvFunction entry);

    bool isBound() const { return m_routine != nullptr; }
    const QString& declaration() const { return m_declaration; }
    // The class that registered the member; its instance data is what `self` points to.
    const QString& className() const { return m_className; }
    QvFunction routine() const { return m_routine; }

    // "The plug-in member '<declaration>' could not be found." — the one wording for a call
    // through an unbound entry and for the start-up check.
    static QString notFoundText(const QString& declaration);

    template <class R, class... A>
    R call(A... args) const
    {
        return reinterpret_cast<R (*)(A...)>(boundRoutine())(args...);
    }

private:
    // The routine, or a RuntimeException naming the declaration when there is none.
    QvFunction boundRoutine() const;

    QString m_declaration;
    QString m_className;
    QvFunction m_routine = nullptr;
};

} // namespace fw
