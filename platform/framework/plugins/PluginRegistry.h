#pragma once
// The framework's table of plug-in classes and members. Bundles fill it while they load
// (the "class.register" service); the program then binds every member it calls by its
// declaration text ("ImageComparer.__init", "ImageComparer.Mask.Set", "ImageComparer.Compare(
// p1 as Picture, p2 as Picture) as Boolean") and creates objects by class name.
//
// Texts are matched exactly. A declaration or class registered a second time is an error;
// the first registration stays in force. Registration happens on the main thread before any
// window exists; afterwards the table is only read.

#include "framework/plugins/PluginAPI.h"
#include "framework/plugins/PluginClassRecord.h"
#include "framework/plugins/PluginHandle.h"
#include "framework/plugins/PluginMember.h"
#include "framework/plugins/PluginObject.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace fw {

class PluginRegistry {
public:
    PluginRegistry() = default;
    PluginRegistry(const PluginRegistry&) = delete;
    PluginRegistry& operator=(const PluginRegistry&) = delete;

    // Takes over a class record handed in by `bundleName`. Problems are appended to
    // `errors`, one sentence each. Returns false when the whole class was refused; true when
    // it was registered, perhaps without some faulty members.
    bool registerClass(const QvClassDefinition& definition, const QString& bundleName,
                       QStringList& errors);

    // The member registered under the declaration; an unbound entry when there is none.
    PluginMember bindMember(const QString& declaration) const;

    const PluginClassRecord* findClass(QStringView className) const;
    // The handle bundles hold for a registered class ("class.byName"); nullptr when the class
    // is not registered. Valid as long as the registry.
    const QvClassRef* classReference(const QString& className) const;
    int classCount() const { return static_cast<int>(m_classes.size()); }

    // Empty when the class and all its superclasses are registered, otherwise a sentence
    // naming what is missing (or the loop in the chain).
    QString classChainProblem(const QString& className) const;

    // A new object of the class, constructors run. RuntimeException when the class or one of
    // its superclasses is not registered.
    std::unique_ptr<PluginObject> createInstance(const QString& className) const;

private:
    // Root first; empty with `problem` set when the chain is broken.
    std::vector<const PluginClassRecord*> classChain(const QString& className,
                                                     QString& problem) const;
    bool addMember(const QString& declaration, const QString& className, QvFunction routine,
                   QStringList& errors);

    struct MemberEntry {
        QString className;
        QvFunction routine;
    };

    std::map<QString, std::unique_ptr<PluginClassRecord>> m_classes;
    std::map<QString, std::unique_ptr<QvClassRef>> m_classRefs;
    QHash<QString, MemberEntry> m_members;
};

} // namespace fw
