/*
 * Copies the class records bundles hand in into tables searched by exact text, and builds objects
 * from them. registerClass fills three tables: the records, the references bundles hold, and the
 * members, which bindMember looks up by full declaration. createInstance walks the superclass
 * names through classChain and gives the resulting records to a new PluginObject. Texts are
 * copied, but the routine pointers still lead into the bundle, so its code must stay loaded while
 * members or objects are in use.
 */
#include "framework/plugins/PluginRegistry.h"

#include "framework/base/UnhandledException.h"

#include <algorithm>

namespace fw {
namespace {

// A record may leave a list out (NULL, count 0) but must not claim entries it lacks.
bool listsAreConsistent(const QvClassDefinition& definition)
{
    // The loops in registerClass index up to each count without testing the list again, so this
    // check must come before them. A count of 3 with a null list is refused; a count of 0 with a
    // null list passes.
    return (definition.methodCount == 0 || definition.methods != nullptr)
           && (definition.propertyCount == 0 || definition.properties != nullptr)
           && (definition.constantCount == 0 || definition.constants != nullptr);
}

} // namespace

// Works in two stages. The checks that refuse the whole class come before the first change to a
// table, so a refused class leaves nothing behind but its error sentence. After them, a faulty
// method, property or constant is reported and skipped while the rest of the class is still
// registered.
bool PluginRegistry::registerClass(const QvClassDefinition& definition, const QString& bundleName,
                                   QStringList& errors)
{
    const QString name = QString::fromUtf8(definition.name);
    if (definition.recordVersion != QV_CLASS_RECORD_VERSION) {
        errors << QStringLiteral("The class record of '%1' has version %2; the framework "
                                 "reads version %3. The class was not registered.")
                      .arg(name)
                      .arg(definition.recordVersion)
                      .arg(QV_CLASS_RECORD_VERSION);
        return false;
    }
    // A null name arrives here as well, because QString::fromUtf8 turns a null pointer into an
    // empty string.
    if (name.isEmpty()) {
        errors << QStringLiteral("A class record without a name was not registered.");
        return false;
    }
    if (const auto* existing = findClass(name)) {
        errors << QStringLiteral("The class '%1' is already registered by the bundle '%2'; "
                                 "the second registration is ignored.")
                      .arg(name, existing->bundleName);
        return false;
    }
    if (!listsAreConsistent(definition)) {
        errors << QStringLiteral("The class record of '%1' counts methods, properties or "
                                 "constants it does not provide. The class was not registered.")
                      .arg(name);
        return false;
    }

    auto record = std::make_unique<PluginClassRecord>();
    record->name = name;
    // The superclass is not looked up here, so a class may be registered before the class it
    // derives from. A name that stays unknown shows up only when classChain walks it, from
    // classChainProblem or createInstance.
    record->superclassName = QString::fromUtf8(definition.superclassName);
    record->bundleName = bundleName;
    record->instanceSize = definition.instanceSize;
    record->constructor = definition.constructor;
    record->destructor = definition.destructor;

    // The framework calls constructor and destructor itself; their entries let the program
    // check at start-up that the class it relies on is the one it expects.
    if (definition.constructor != nullptr)
        addMember(name + QLatin1String(".__init"), name,
                  reinterpret_cast<QvFunction>(definition.constructor), errors);
    if (definition.destructor != nullptr)
        addMember(name + QLatin1String(".__exit"), name,
                  reinterpret_cast<QvFunction>(definition.destructor), errors);

    for (std::size_t i = 0; i < definition.methodCount; ++i) {
        const QvMethodRecord& method = definition.methods[i];
        // The declaration includes the parameter list, so methods that share a name but differ in
        // parameters get separate entries. Building it ahead of the null test is harmless, since a
        // null text converts to an empty one.
        const QString declaration = name + QLatin1Char('.') + QString::fromUtf8(method.declaration);
        if (method.declaration == nullptr || *method.declaration == '\0')
            errors << QStringLiteral("A method of the class '%1' has no declaration and was "
                                     "not registered.")
                          .arg(name);
        else if (method.routine == nullptr)
            errors << QStringLiteral("The plug-in member '%1' has no routine and was not "
                                     "registered.")
                          .arg(declaration);
        else
            addMember(declaration, name, method.routine, errors);
    }

    for (std::size_t i = 0; i < definition.propertyCount; ++i) {
        const QvPropertyRecord& source = definition.properties[i];
        PluginProperty property{QString::fromUtf8(source.name), QString::fromUtf8(source.typeName),
                                source.getter, source.setter, source.offset};
        const QString prefix = name + QLatin1Char('.') + property.name;
        if (property.name.isEmpty()) {
            errors << QStringLiteral("A property of the class '%1' has no name and was not "
                                     "registered.")
                          .arg(name);
            continue;
        }
        // The search runs over the record rather than the member table, because a property without
        // getter and setter routines has no member entry that could reveal the duplicate.
        if (record->property(property.name) != nullptr) {
            errors << QStringLiteral("The property '%1' is declared twice; the second "
                                     "declaration is ignored.")
                          .arg(prefix);
            continue;
        }
        // A property 'Mask' of 'ImageComparer' with both routines yields the members
        // 'ImageComparer.Mask.Get' and 'ImageComparer.Mask.Set'. Without a getter no '.Get' member
        // exists; PluginObject::property then reads the value at the property's offset.
        if (property.getter != nullptr)
            addMember(prefix + QLatin1String(".Get"), name, property.getter, errors);
        if (property.setter != nullptr)
            addMember(prefix + QLatin1String(".Set"), name, property.setter, errors);
        record->properties.push_back(std::move(property));
    }

    for (std::size_t i = 0; i < definition.constantCount; ++i) {
        const QvConstantRecord& source = definition.constants[i];
        PluginConstant constant{QString::fromUtf8(source.name), QString::fromUtf8(source.typeName),
                                QString::fromUtf8(source.value)};
        if (constant.name.isEmpty())
            errors << QStringLiteral("A constant of the class '%1' has no name and was not "
                                     "registered.")
                          .arg(name);
        else if (record->constant(constant.name) != nullptr)
            errors << QStringLiteral("The constant '%1.%2' is declared twice; the second "
                                     "declaration is ignored.")
                          .arg(name, constant.name);
        else
            record->constants.push_back(std::move(constant));
    }

    // The reference carries this registry's address, which newInstance uses to create objects; the
    // registry cannot be copied, so the address keeps matching. Both tables hold their entries
    // through unique_ptr, so the pointers given out stay valid as more classes are added.
    m_classRefs.emplace(name, std::make_unique<QvClassRef>(QvClassRef{this, name}));
    m_classes.emplace(name, std::move(record));
    return true;
}

bool PluginRegistry::addMember(const QString& declaration, const QString& className,
                               QvFunction routine, QStringList& errors)
{
    // QHash::insert would replace the value of an existing key, so the test has to come first for
    // the earlier registration to stay in force.
    if (m_members.contains(declaration)) {
        errors << QStringLiteral("The plug-in member '%1' is declared twice; the second "
                                 "declaration is ignored.")
                      .arg(declaration);
        return false;
    }
    m_members.insert(declaration, MemberEntry{className, routine});
    return true;
}

PluginMember PluginRegistry::bindMember(const QString& declaration) const
{
    const auto it = m_members.constFind(declaration);
    // An unknown declaration is not an error here: the caller gets a member with no class name and
    // a null routine, and has to check that it is bound.
    if (it == m_members.constEnd())
        return PluginMember(declaration, {}, nullptr);
    return PluginMember(declaration, it->className, it->routine);
}

const PluginClassRecord* PluginRegistry::findClass(QStringView className) const
{
    const auto it = m_classes.find(className.toString());
    return it == m_classes.end() ? nullptr : it->second.get();
}

const QvClassRef* PluginRegistry::classReference(const QString& className) const
{
    const auto it = m_classRefs.find(className);
    return it == m_classRefs.end() ? nullptr : it->second.get();
}

// Collects records from the class up to its root, then reverses them, because PluginObject expects
// the root first. If C derives from B and B from A, the walk gathers C, B, A and returns A, B, C.
// An empty result means failure, since a successful walk holds at least the class itself.
std::vector<const PluginClassRecord*> PluginRegistry::classChain(const QString& className,
                                                                 QString& problem) const
{
    std::vector<const PluginClassRecord*> chain;
    QString current = className;
    for (;;) {
        const auto* record = findClass(current);
        if (record == nullptr) {
            // An empty chain means the requested class itself is unknown; otherwise the last
            // record found is the one naming the missing superclass.
            problem =
                chain.empty()
                    ? QStringLiteral("The plug-in class '%1' could not be found.").arg(current)
                    : QStringLiteral("The plug-in class '%1' could not be found; the class '%2' "
                                     "derives from it.")
                          .arg(current, chain.back()->name);
            return {};
        }
        // Bundles name superclasses by text, so nothing but this check stops a loop.
        if (std::find(chain.begin(), chain.end(), record) != chain.end()) {
            // If A names B as its superclass and B names A, the third lookup finds A's record
            // again and ends here instead of growing the chain forever.
            problem = QStringLiteral("The plug-in class '%1' derives from itself.").arg(className);
            return {};
        }
        chain.push_back(record);
        if (record->superclassName.isEmpty())
            break;
        current = record->superclassName;
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Runs the same walk as createInstance but drops the chain, so a class can be checked without
// running its constructors.
QString PluginRegistry::classChainProblem(const QString& className) const
{
    QString problem;
    classChain(className, problem);
    return problem;
}

std::unique_ptr<PluginObject> PluginRegistry::createInstance(const QString& className) const
{
    QString problem;
    auto chain = classChain(className, problem);
    if (chain.empty())
        throw RuntimeException(problem);
    // The chain is not empty here, as PluginObject requires, and its records belong to this
    // registry, which therefore has to outlive the object.
    return std::make_unique<PluginObject>(std::move(chain));
}

} // namespace fw
