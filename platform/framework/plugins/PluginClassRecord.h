#pragma once
// The framework's copy of one registered plug-in class: what it needs to build objects of
// the class and to reach their properties and constants. Members (methods, constructor,
// destructor, property routines) live in the registry's member table, keyed by declaration.

#include "framework/plugins/PluginAPI.h"

#include <QString>
#include <cstddef>
#include <vector>

namespace fw {

struct PluginProperty {
    QString name;
    QString typeName;
    QvFunction getter = nullptr; // nullptr: read the field at `offset`
    QvFunction setter = nullptr; // nullptr: read-only
    std::size_t offset = 0;
};

struct PluginConstant {
    QString name;
    QString typeName;
    QString value;
};

struct PluginClassRecord {
    QString name;
    QString superclassName; // empty for a root class
    QString bundleName;     // the bundle that registered it, for messages
    std::size_t instanceSize = 0;
    QvConstructorFn constructor = nullptr;
    QvDestructorFn destructor = nullptr;
    std::vector<PluginProperty> properties;
    std::vector<PluginConstant> constants;

    const PluginProperty* property(QStringView propertyName) const;
    const PluginConstant* constant(QStringView constantName) const;
};

} // namespace fw
