/*
 * Exercises the plug-in registry from two sides: with the classes of the C sample bundle, and with
 * class records built by hand for faults that bundle does not have. Registration stores members
 * under their declaration text; binding looks that text up and gives a member that may be unbound;
 * creating an object walks the superclass chain, lays out one data part per class and runs the
 * constructors. Misuse is expected to end in a RuntimeException with a precise message, which
 * raisedMessage turns into a string for comparison. The last tests look up services by name and
 * register a class through the C interface.
 */
#include "framework/plugins/PluginRegistry.h"

#include "TestBundles.h"
#include "framework/base/UnhandledException.h"
#include "framework/plugins/PluginLoadSession.h"
#include "framework/plugins/PluginLoader.h"
#include "framework/plugins/PluginServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

const QString kAdd = QStringLiteral("SampleAdder.Add(a as Integer, b as Integer) as Integer");
const QString kLiveObjects = QStringLiteral("SampleFilter.LiveObjects() as Integer");
const QString kErrorCodeAtExit = QStringLiteral("SampleFilter.ErrorCodeAtExit() as Integer");

// The message of the RuntimeException that `action` raises; empty when it raises none.
template <class F>
std::string raisedMessage(F action)
{
    // Other exception types pass through and fail the test, so a wrong kind of error is not
    // mistaken for a missing one.
    try {
        action();
    } catch (const fw::RuntimeException& e) {
        return e.message().toStdString();
    }
    // No exception gives an empty string, which cannot equal the expected messages and so fails
    // the comparison.
    return {};
}

// A registry filled by the C test bundle, as the program's is at start-up.
class PluginRegistrySample : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto bundle = loader.loadBundle(testbundles::kSample);
        // A fatal failure here keeps the test body from running against an empty registry and
        // reports the loader's messages instead.
        ASSERT_EQ(bundle.classCount, 2) << bundle.errors.join(' ').toStdString();
    }

    fw::PluginRegistry registry;
    // Fills the registry above, which must therefore be constructed first and outlive it.
    fw::PluginLoader loader{registry};
};

} // namespace

TEST_F(PluginRegistrySample, CallsAMemberBoundByItsDeclarationText)
{
    const fw::PluginMember add = registry.bindMember(kAdd);
    ASSERT_TRUE(add.isBound());
    EXPECT_EQ(add.className(), QStringLiteral("SampleAdder"));

    auto adder = registry.createInstance(QStringLiteral("SampleAdder"));
    // The constructor set the step to 1.
    EXPECT_EQ(adder->call<int32_t>(add, int32_t{2}, int32_t{3}), 5);
    adder->setProperty<int32_t>(u"Step", 10);
    // The results fit a running total that grows by the sum times the step: 5 from the first call,
    // then (1 + 1) * 10 on top gives 25.
    EXPECT_EQ(adder->call<int32_t>(add, int32_t{1}, int32_t{1}), 25);
    EXPECT_EQ(adder->property<int32_t>(u"Total"), 25);
    EXPECT_EQ(adder->property<int32_t>(u"Step"), 10);

    // The same routine through the raw entry, with `self` passed by hand.
    EXPECT_EQ(add.call<int32_t>(adder->data(), int32_t{0}, int32_t{1}), 35);
}

TEST_F(PluginRegistrySample, ObjectsDoNotShareInstanceData)
{
    const fw::PluginMember add = registry.bindMember(kAdd);
    auto first = registry.createInstance(QStringLiteral("SampleAdder"));
    auto second = registry.createInstance(QStringLiteral("SampleAdder"));
    // With the initial step of 1 this makes 8 in the first object; a total kept per class would
    // show up in the second one too.
    first->call<int32_t>(add, int32_t{4}, int32_t{4});
    EXPECT_EQ(first->property<int32_t>(u"Total"), 8);
    EXPECT_EQ(second->property<int32_t>(u"Total"), 0);
}

// The subclass routine finds the base part where the layout promises it, and the host finds
// inherited members and properties in that same part.
TEST_F(PluginRegistrySample, SubclassAndBasePartsMeetWhereTheLayoutPutsThem)
{
    auto adder = registry.createInstance(QStringLiteral("SampleAdder"));
    EXPECT_EQ(adder->property<int32_t>(u"ErrorCode"), 0);
    adder->setProperty<int32_t>(u"Step", -1); // refused by the bundle with ErrorCode 4
    EXPECT_EQ(adder->property<int32_t>(u"ErrorCode"), 4);
    // The refused value leaves the old step in place; the error code in the base part is the only
    // sign of the refusal, as no exception is raised.
    EXPECT_EQ(adder->property<int32_t>(u"Step"), 1);

    // The base part lies first and the subclass part follows it, at a distance equal to the base's
    // data size as the layout macro computes it. C code in a bundle relies on the same sum.
    EXPECT_EQ(static_cast<std::byte*>(adder->data(u"SampleAdder"))
                  - static_cast<std::byte*>(adder->data(u"SampleFilter")),
              QV_INSTANCE_DATA_SIZE(sizeof(int32_t)));
    // The counter belongs to the bundle and not to one object, so other live objects may raise it;
    // at least this adder is counted.
    EXPECT_GE(adder->call<int32_t>(registry.bindMember(kLiveObjects)), 1);
}

TEST_F(PluginRegistrySample, ConstructorsRunRootFirstAndDestructorsOwnClassFirst)
{
    const fw::PluginMember live = registry.bindMember(kLiveObjects);
    // The counter is read through a member of an object, so this one stays alive to read it
    // before, during and after the adder's life. It is itself part of the starting count.
    auto probe = registry.createInstance(QStringLiteral("SampleFilter"));
    const int32_t before = probe->call<int32_t>(live);

    auto adder = registry.createInstance(QStringLiteral("SampleAdder"));
    // Creating an adder raises the filter's counter by one, so the base constructor ran as well as
    // the adder's own.
    EXPECT_EQ(probe->call<int32_t>(live), before + 1);
    EXPECT_EQ(adder->property<int32_t>(u"Step"), 1);
    // Destroys the adder here and not at the end of the test, so that the effects of its
    // destructors can be read.
    adder.reset();
    EXPECT_EQ(probe->call<int32_t>(live), before);
    // SampleAdder's destructor marks the base part; SampleFilter's saw the mark, so it ran
    // after.
    EXPECT_EQ(probe->call<int32_t>(registry.bindMember(kErrorCodeAtExit)), -1);
}

struct BindCase {
    const char* declaration;
    bool bound;
};

void PrintTo(const BindCase& c, std::ostream* os)
{
    *os << '"' << c.declaration << '"';
}

// Combines the loaded sample registry with table parameters; the parameter interface is added
// separately because the fixture already derives from the test class.
class PluginRegistryBinding : public PluginRegistrySample,
                              public ::testing::WithParamInterface<BindCase> {};

TEST_P(PluginRegistryBinding, MatchesTheDeclarationTextExactly)
{
    // The lookup compares text and does not parse it. A missing blank after a comma, other letter
    // case or a left-out parameter list therefore gives an unbound member, as the table shows.
    EXPECT_EQ(registry.bindMember(QString::fromUtf8(GetParam().declaration)).isBound(),
              GetParam().bound);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PluginRegistryBinding,
    ::testing::Values(BindCase{"SampleAdder.__init", true}, BindCase{"SampleAdder.__exit", true},
                      BindCase{"SampleAdder.Add(a as Integer, b as Integer) as Integer", true},
                      BindCase{"SampleAdder.Step.Set", true},
                      // The standard getter has no entry; a property without setter has no ".Set".
                      BindCase{"SampleAdder.Step.Get", false},
                      BindCase{"SampleAdder.Total.Set", false},
                      // Inherited members are bound under the class that registered them.
                      BindCase{"SampleAdder.LiveObjects() as Integer", false},
                      BindCase{"SampleAdder.Add(a as Integer,b as Integer) as Integer", false},
                      BindCase{"sampleadder.__init", false}, BindCase{"SampleAdder.Add", false},
                      BindCase{"", false}));

TEST_F(PluginRegistrySample, ConstantsKeepNameTypeAndValue)
{
    const auto* adder = registry.findClass(u"SampleAdder");
    ASSERT_NE(adder, nullptr);
    const auto* limit = adder->constant(u"SAMPLE_LIMIT");
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->typeName, QStringLiteral("Integer"));
    // The value is kept as the text from the record; turning it into a number is left to the user
    // of the constant.
    EXPECT_EQ(limit->value, QStringLiteral("100"));
    EXPECT_EQ(adder->constant(u"SAMPLE_OTHER"), nullptr);
}

TEST_F(PluginRegistrySample, MisuseRaisesAClearErrorInsteadOfCrashing)
{
    auto adder = registry.createInstance(QStringLiteral("SampleAdder"));
    // Binding does not fail here. The unbound member remembers its declaration, so the later call
    // can name what is missing, with or without an object.
    const auto missing = registry.bindMember(QStringLiteral("SampleAdder.Missing() as Integer"));
    EXPECT_EQ(raisedMessage([&] { adder->call<int32_t>(missing); }),
              "The plug-in member 'SampleAdder.Missing() as Integer' could not be found.");
    EXPECT_EQ(raisedMessage([&] { missing.call<void>(); }),
              "The plug-in member 'SampleAdder.Missing() as Integer' could not be found.");
    EXPECT_EQ(raisedMessage([&] { adder->setProperty<int32_t>(u"Total", 1); }),
              "The plug-in property 'SampleAdder.Total' is read-only.");
    EXPECT_EQ(raisedMessage([&] { adder->property<int32_t>(u"Mask"); }),
              "The plug-in class 'SampleAdder' has no property 'Mask'.");
    EXPECT_EQ(raisedMessage([&] { registry.createInstance(QStringLiteral("ImageComparer")); }),
              "The plug-in class 'ImageComparer' could not be found.");
    // A member of an unrelated class cannot be called on this object.
    auto probe = registry.createInstance(QStringLiteral("SampleFilter"));
    // The adder derives from the filter and not the other way round, so a plain filter has no
    // adder part to pass as the routine's data. The call is refused before the routine could read
    // foreign memory.
    EXPECT_THAT(raisedMessage([&] { probe->call<int32_t>(registry.bindMember(kAdd), 1, 1); }),
                HasSubstr("has no part of the class 'SampleAdder'"));
}

// ---- Registration straight from class records, for faults a real bundle should not have.

namespace {

// Differs from routineTwo in its result, so the two are distinct functions and comparing addresses
// later tells which one was kept.
int32_t routineOne(void*)
{
    return 1;
}
int32_t routineTwo(void*)
{
    return 2;
}

// Converts to the general function type of the records. Such a pointer must be cast back to its
// real signature before it is called.
QvFunction fn(int32_t (*routine)(void*))
{
    return reinterpret_cast<QvFunction>(routine);
}

// Makes a minimal record that passes registration: the current version, no members and no
// constructors. The names are stored as plain pointers, so callers must pass text that outlives
// the record, such as literals.
QvClassDefinition classRecord(const char* name, const char* superclass = nullptr,
                              std::size_t size = 0)
{
    // Value initialization sets lists to null and counts to 0, so tests set just the fields they
    // are about.
    QvClassDefinition definition{};
    definition.recordVersion = QV_CLASS_RECORD_VERSION;
    definition.name = name;
    definition.superclassName = superclass;
    definition.instanceSize = size;
    return definition;
}

} // namespace

TEST(PluginRegistry, FaultyMembersAreErrorsAndTheFirstDeclarationStays)
{
    // clang-format off
    const QvMethodRecord methods[] = {
        {"Run() as Integer", fn(routineOne)},
        {"Run() as Integer", fn(routineTwo)},
        {"Broken() as Integer", nullptr},
        {nullptr, fn(routineOne)},
        {"Other() as Integer", fn(routineTwo)},
    };
    // clang-format on
    const QvPropertyRecord properties[] = {
        {"Value", "Integer", nullptr, nullptr, 0},
        {"Value", "Integer", fn(routineTwo), nullptr, 0},
        {nullptr, "Integer", nullptr, nullptr, 0},
    };
    // The duplicates carry different values, so the check at the end can tell that the first one
    // won and not the last.
    const QvConstantRecord constants[] = {{"LIMIT", "Integer", "1"}, {"LIMIT", "Integer", "2"}};
    QvClassDefinition definition = classRecord("Faulty", nullptr, sizeof(int32_t));
    definition.methods = methods;
    definition.methodCount = std::size(methods);
    definition.properties = properties;
    definition.propertyCount = std::size(properties);
    definition.constants = constants;
    definition.constantCount = std::size(constants);

    fw::PluginRegistry registry;
    QStringList errors;
    // Faulty members do not cost the class its registration; they are left out one by one and each
    // leaves a message.
    EXPECT_TRUE(registry.registerClass(definition, QStringLiteral("faulty"), errors));

    // Messages come in the order methods, properties, constants, and in record order within each
    // list. The sound method Other, which follows the faulty ones, leaves none.
    EXPECT_EQ(errors,
              (QStringList{
                  "The plug-in member 'Faulty.Run() as Integer' is declared twice; the second "
                  "declaration is ignored.",
                  "The plug-in member 'Faulty.Broken() as Integer' has no routine and was not "
                  "registered.",
                  "A method of the class 'Faulty' has no declaration and was not registered.",
                  "The property 'Faulty.Value' is declared twice; the second declaration is "
                  "ignored.",
                  "A property of the class 'Faulty' has no name and was not registered.",
                  "The constant 'Faulty.LIMIT' is declared twice; the second declaration is "
                  "ignored.",
              }));
    EXPECT_EQ(registry.bindMember(QStringLiteral("Faulty.Run() as Integer")).routine(),
              fn(routineOne));
    EXPECT_TRUE(registry.bindMember(QStringLiteral("Faulty.Other() as Integer")).isBound());
    EXPECT_FALSE(registry.bindMember(QStringLiteral("Faulty.Broken() as Integer")).isBound());
    // The second Value record has a getter, but as a duplicate it is ignored whole. The first has
    // no getter, so no Get entry exists.
    EXPECT_FALSE(registry.bindMember(QStringLiteral("Faulty.Value.Get")).isBound());
    EXPECT_EQ(registry.findClass(u"Faulty")->constant(u"LIMIT")->value, QStringLiteral("1"));
}

// One record that must be refused as a whole, with a part of the expected message.
struct RefusedCase {
    const char* what;
    QvClassDefinition definition;
    const char* error;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.what;
}

class PluginRegistryRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PluginRegistryRefused, RefusesTheWholeClassWithAReason)
{
    fw::PluginRegistry registry;
    QStringList errors;
    QvClassDefinition first = classRecord("Taken");
    // Occupies a name for the duplicate case and gives the registry a state that a refusal must
    // leave untouched.
    ASSERT_TRUE(registry.registerClass(first, QStringLiteral("first"), errors));

    EXPECT_FALSE(registry.registerClass(GetParam().definition, QStringLiteral("second"), errors));
    // The list is shared with the successful registration above, so exactly one entry also means
    // that the first call reported nothing.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_THAT(errors.front().toStdString(), HasSubstr(GetParam().error));
    EXPECT_EQ(registry.classCount(), 1);
    EXPECT_EQ(registry.findClass(u"Taken")->bundleName, QStringLiteral("first"));
}

// Takes the record by value, so the change stays in the returned copy and calls can be nested in
// the table.
QvClassDefinition withVersion(QvClassDefinition d, uint32_t version)
{
    d.recordVersion = version;
    return d;
}

QvClassDefinition claimingMethods(QvClassDefinition d)
{
    // The method list stays null, so a registry that trusted the count would read through a null
    // pointer.
    d.methodCount = 3;
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PluginRegistryRefused,
    ::testing::Values(RefusedCase{"already registered", classRecord("Taken"),
                                  "The class 'Taken' is already registered by the bundle 'first'"},
                      RefusedCase{"unknown record version", withVersion(classRecord("Newer"), 99),
                                  "has version 99"},
                      RefusedCase{"no name", classRecord(nullptr), "without a name"},
                      RefusedCase{"empty name", classRecord(""), "without a name"},
                      RefusedCase{"counts without lists", claimingMethods(classRecord("Liar")),
                                  "counts methods, properties or constants it does not provide"}));

// Classes to register in the given order, each with the name of its superclass; the test then
// tries to create Leaf.
struct ChainCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> classes; // name, superclass
    const char* error;
};

void PrintTo(const ChainCase& c, std::ostream* os)
{
    *os << c.what;
}

class PluginRegistryChains : public ::testing::TestWithParam<ChainCase> {};

// Superclasses are named by text and may come from a bundle that is missing; creating an
// object must then fail with a name, and a loop must not hang.
TEST_P(PluginRegistryChains, BrokenChainRefusesToCreateAndSaysWhy)
{
    fw::PluginRegistry registry;
    QStringList errors;
    // Registration accepts superclasses that are not there yet, or that close a loop, since a
    // chain may span several bundles. The fault shows when the chain is walked.
    for (const auto& [name, superclass] : GetParam().classes)
        ASSERT_TRUE(registry.registerClass(classRecord(name, superclass), "bundle", errors));

    // The chain check and the failing creation give the same text, so a problem can be reported
    // ahead without making an object.
    EXPECT_EQ(registry.classChainProblem(QStringLiteral("Leaf")).toStdString(), GetParam().error);
    EXPECT_EQ(raisedMessage([&] { registry.createInstance(QStringLiteral("Leaf")); }),
              GetParam().error);
}

// In the first row the walk goes from Leaf to Middle and stops at MPImageFilter, so the message
// names Middle, the class next to the gap, and not Leaf. In the last row it goes from Leaf to
// Other and back to Leaf.
INSTANTIATE_TEST_SUITE_P(
    Table, PluginRegistryChains,
    ::testing::Values(
        ChainCase{"missing superclass",
                  {{"Leaf", "Middle"}, {"Middle", "MPImageFilter"}},
                  "The plug-in class 'MPImageFilter' could not be found; the class 'Middle' "
                  "derives from it."},
        ChainCase{"derives from itself",
                  {{"Leaf", "Leaf"}},
                  "The plug-in class 'Leaf' derives from itself."},
        ChainCase{"loop of two",
                  {{"Leaf", "Other"}, {"Other", "Leaf"}},
                  "The plug-in class 'Leaf' derives from itself."}));

TEST(PluginRegistry, StandardGetterNeverReadsOutsideTheInstanceData)
{
    // The value sits at offset 2 of 4 bytes. Reading 4 bytes would end at 6 and is refused, while
    // reading 2 ends exactly at 4 and is allowed.
    const QvPropertyRecord properties[] = {{"Beyond", "Integer", nullptr, nullptr, 2}};
    QvClassDefinition definition = classRecord("Small", nullptr, sizeof(int32_t));
    definition.properties = properties;
    definition.propertyCount = 1;
    fw::PluginRegistry registry;
    QStringList errors;
    ASSERT_TRUE(registry.registerClass(definition, "bundle", errors));

    auto object = registry.createInstance(QStringLiteral("Small"));
    EXPECT_EQ(raisedMessage([&] { object->property<int32_t>(u"Beyond"); }),
              "The plug-in property 'Small.Beyond' lies outside the instance data.");
    // The class has no constructor, so the 0 shows that instance data starts out zeroed.
    EXPECT_EQ(object->property<int16_t>(u"Beyond"), 0);
}

TEST(PluginServices, ResolvesKnownNamesOnly)
{
    EXPECT_NE(fw::PluginServices::resolve(QV_SERVICE_REGISTER_CLASS), nullptr);
    EXPECT_NE(fw::PluginServices::resolve(QV_SERVICE_PICTURE_LOCK_PIXELS), nullptr);
    // Names must match exactly; a near miss, an empty name and null each give null, which a bundle
    // has to test before calling.
    EXPECT_EQ(fw::PluginServices::resolve("picture.lockpixels"), nullptr);
    EXPECT_EQ(fw::PluginServices::resolve(""), nullptr);
    EXPECT_EQ(fw::PluginServices::resolve(nullptr), nullptr);
}

TEST(PluginServices, RegistrationServiceRefusesWhatItCannotRead)
{
    fw::PluginRegistry registry;
    // Ties the host record to this registry, so that registration through the C interface ends up
    // here and errors are collected in the session.
    fw::PluginLoadSession session(registry, QStringLiteral("bundle"), 6.0);
    const auto registerClass =
        reinterpret_cast<QvRegisterClassFn>(session.host()->resolve(QV_SERVICE_REGISTER_CLASS));
    ASSERT_NE(registerClass, nullptr);

    const QvClassDefinition definition = classRecord("Fine");
    // Without a host there is no session to report to, so this refusal shows in the result alone.
    // The next call has a host, and its missing record becomes the single error counted below.
    EXPECT_EQ(registerClass(nullptr, &definition), 0);
    EXPECT_EQ(registerClass(session.host(), nullptr), 0);
    EXPECT_EQ(session.errors().size(), 1);
    // The earlier refusals do not spoil the session: a sound record is still accepted and counted.
    EXPECT_EQ(registerClass(session.host(), &definition), 1);
    EXPECT_EQ(session.classesRegistered(), 1);
    EXPECT_EQ(session.host()->abiVersion, uint32_t{QV_PLUGIN_ABI_VERSION});
    EXPECT_DOUBLE_EQ(session.host()->frameworkVersion, 6.0);
}
