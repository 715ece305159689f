#pragma once
// The program's own classes as they are known at run time: each class or interface registered
// by name with its superclass, the interfaces it implements and its members in class-table
// order, each method with its signature and scope and each property with its type and scope.
// The plug-in bundles' classes have a registry of their own (PluginRegistry).
//
// Records are only ever added, never changed or removed, so a record found stays valid for
// the registry's lifetime. Safe to use from any thread; classes register during static
// initialisation or on first use, before anything asks for them.

#include <QString>
#include <QStringList>
#include <map>
#include <mutex>
#include <vector>

namespace fw {

enum class MemberScope { Public, Protected, Private };

struct ClassMethod {
    QString name;
    // Parameters and result in the program's declaration notation: "(n as Int32) as Int32".
    QString signature;
    MemberScope scope = MemberScope::Public;
    bool shared = false; // a method of the class rather than of its objects
};

struct ClassProperty {
    QString name;
    QString type;
    MemberScope scope = MemberScope::Public;
    bool shared = false; // one value for the whole class
};

struct ClassInfo {
    enum class Kind { Class, Interface };

    QString name;
    Kind kind = Kind::Class;
    QString superclass;     // empty for a root class and for an interface
    QStringList interfaces; // the interfaces the class itself implements
    std::vector<ClassMethod> methods;
    std::vector<ClassProperty> properties;
};

class ClassRegistry {
public:
    // The registry of the program's classes; never destroyed, as objects may still be
    // described while static destructors run at exit.
    static ClassRegistry& instance();

    ClassRegistry() = default;
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // Registers a class and returns its record. A record without a name, or with the name of
    // one already registered, raises fw::RuntimeException and changes nothing. The superclass
    // and the interfaces may register later.
    const ClassInfo& add(ClassInfo info);
    // The class or interface of that name, or nullptr.
    const ClassInfo* find(const QString& name) const;
    // Whether the registered class `className` is `name`, derives from it or implements it
    // itself or through a superclass. A superclass that is not registered still counts by its
    // name but ends the walk up; false when `className` is not registered.
    bool isA(const QString& className, const QString& name) const;

private:
    mutable std::mutex m_mutex;
    std::map<QString, ClassInfo> m_classes; // node-based: records never move
};

} // namespace fw
