/* A test bundle written in plain C against PluginAPI.h alone: a root class with a read-only
 * property and a subclass with a constructor, destructor, methods, a property with a setter
 * and a constant, the shape of the program's filter classes. */
#include "framework/plugins/PluginAPI.h"

/* SampleFilter: the root class. */
typedef struct {
    int32_t errorCode;
} FilterData;

/* SampleAdder: derives from SampleFilter. */
typedef struct {
    int32_t total;
    int32_t step;
} AdderData;

static int32_t gLiveObjects = 0;
static int32_t gErrorCodeAtExit = 0;

static FilterData* filterOf(void* adderSelf)
{
    return (FilterData*)((char*)adderSelf - QV_INSTANCE_DATA_SIZE(sizeof(FilterData)));
}

static void Filter_Constructor(void* self)
{
    (void)self;
    ++gLiveObjects;
}

static void Filter_Destructor(void* self)
{
    gErrorCodeAtExit = ((FilterData*)self)->errorCode;
    --gLiveObjects;
}

static int32_t Filter_LiveObjects(void* self)
{
    (void)self;
    return gLiveObjects;
}

static int32_t Filter_ErrorCodeAtExit(void* self)
{
    (void)self;
    return gErrorCodeAtExit;
}

static void Adder_Constructor(void* self)
{
    ((AdderData*)self)->step = 1;
}

/* Leaves a trace in the base part so a test can tell the subclass's destructor ran first. */
static void Adder_Destructor(void* self)
{
    filterOf(self)->errorCode = -1;
}

static int32_t Adder_Add(void* self, int32_t a, int32_t b)
{
    AdderData* data = (AdderData*)self;
    data->total += data->step * (a + b);
    return data->total;
}

static void Adder_SetStep(void* self, int32_t step)
{
    if (step < 0) {
        filterOf(self)->errorCode = 4;
        return;
    }
    ((AdderData*)self)->step = step;
}

static const QvMethodRecord kFilterMethods[] = {
    {"LiveObjects() as Integer", (QvFunction)Filter_LiveObjects},
    {"ErrorCodeAtExit() as Integer", (QvFunction)Filter_ErrorCodeAtExit},
};

static const QvPropertyRecord kFilterProperties[] = {
    {"ErrorCode", "Integer", NULL, NULL, offsetof(FilterData, errorCode)},
};

static const QvClassDefinition kFilterClass = {
    QV_CLASS_RECORD_VERSION, "SampleFilter", NULL, sizeof(FilterData),
    Filter_Constructor, Filter_Destructor,
    kFilterMethods, 2, kFilterProperties, 1, NULL, 0,
};

static const QvMethodRecord kAdderMethods[] = {
    {"Add(a as Integer, b as Integer) as Integer", (QvFunction)Adder_Add},
};

static const QvPropertyRecord kAdderProperties[] = {
    {"Total", "Integer", NULL, NULL, offsetof(AdderData, total)},
    {"Step", "Integer", NULL, (QvFunction)Adder_SetStep, offsetof(AdderData, step)},
};

static const QvConstantRecord kAdderConstants[] = {
    {"SAMPLE_LIMIT", "Integer", "100"},
};

static const QvClassDefinition kAdderClass = {
    QV_CLASS_RECORD_VERSION, "SampleAdder", "SampleFilter", sizeof(AdderData),
    Adder_Constructor, Adder_Destructor,
    kAdderMethods, 1, kAdderProperties, 2, kAdderConstants, 1,
};

QV_PLUGIN_ENTRY(host)
{
    QvRegisterClassFn registerClass =
        (QvRegisterClassFn)host->resolve(QV_SERVICE_REGISTER_CLASS);
    if (registerClass == NULL)
        return;
    /* The subclass first: the framework resolves superclasses only when objects are made. */
    registerClass(host, &kAdderClass);
    registerClass(host, &kFilterClass);
}
