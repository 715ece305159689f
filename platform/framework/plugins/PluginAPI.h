#ifndef QUORVEX_PLUGIN_API_H
#define QUORVEX_PLUGIN_API_H
/*
 * The one header a plug-in bundle includes. It is plain C so a bundle can be written in C
 * or C++ and links nothing of the program: everything a bundle needs from the framework it
 * asks for by name through the host's resolver, and everything it offers it hands over in
 * the records below.
 *
 * A bundle exports one entry:
 *
 *     QV_PLUGIN_ENTRY(host)
 *     {
 *         if (host->frameworkVersion < 5.5) return;      // too old: stay idle
 *         QvRegisterClassFn reg = (QvRegisterClassFn)host->resolve(QV_SERVICE_REGISTER_CLASS);
 *         if (reg) reg(host, &myClass);
 *     }
 *
 * The framework loads every bundle of its "Plugins" folder once at start-up, before any
 * window exists, calls the entry and keeps the bundle loaded for the life of the process.
 */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define QV_EXTERN_C extern "C"
#else
#define QV_EXTERN_C
#endif

#define QV_PLUGIN_EXPORT __attribute__((visibility("default")))

/* Raised only when a change would break bundles built against an older header; new
 * services and new trailing fields of QvPluginHost do not raise it. */
#define QV_PLUGIN_ABI_VERSION 1

/* The name of the entry the framework looks up in every bundle. */
#define QV_PLUGIN_ENTRY_NAME "QuorvexPluginEntry"

/* The generic routine type: every routine crosses the boundary as this and is cast back to
 * its real signature by whoever knows it (the service name or the member's declaration). */
typedef void (*QvFunction)(void);

typedef struct QvPluginHost {
    uint32_t abiVersion;       /* QV_PLUGIN_ABI_VERSION of the host */
    double frameworkVersion;   /* e.g. 6.0; bundles register nothing below the version they need */
    /* Maps a service name to its routine; NULL for a name the framework does not offer.
     * The result stays valid for the life of the process, so a bundle may keep it. */
    QvFunction (*resolve)(const char* serviceName);
    void* hostContext;         /* the framework's own; a bundle never reads it */
} QvPluginHost;

/* The bundle's entry. `host` is valid only while the entry runs: a bundle may keep
 * host->resolve and the services it returns, but not the host pointer itself. */
typedef void (*QvPluginEntryFn)(const QvPluginHost* host);

#define QV_PLUGIN_ENTRY(host) \
    QV_EXTERN_C QV_PLUGIN_EXPORT void QuorvexPluginEntry(const QvPluginHost* host)

/* ---- Instance data ----------------------------------------------------------------------
 * An object of a plug-in class is one zero-filled block: the instance data of its root class
 * first, then those of each subclass down to its own class. Each part starts at a multiple
 * of QV_INSTANCE_DATA_ALIGNMENT, so the part of a superclass lies QV_INSTANCE_DATA_SIZE(size
 * of the superclass's data) bytes before the part of its direct subclass. Every routine of a
 * class receives `self`, the start of that class's own part. */
#define QV_INSTANCE_DATA_ALIGNMENT 16
#define QV_INSTANCE_DATA_SIZE(bytes) \
    (((bytes) + QV_INSTANCE_DATA_ALIGNMENT - 1) / QV_INSTANCE_DATA_ALIGNMENT \
     * QV_INSTANCE_DATA_ALIGNMENT)

typedef void (*QvConstructorFn)(void* self);
typedef void (*QvDestructorFn)(void* self);

/* ---- Class records ----------------------------------------------------------------------- */

/* A method. `declaration` is its signature without the class name, exactly as the program
 * binds it after "ClassName.", e.g. "Compare(p1 as Picture, p2 as Picture) as Boolean". The
 * routine's first argument is `self`; the rest and the result follow from the declaration. */
typedef struct QvMethodRecord {
    const char* declaration;
    QvFunction routine;
} QvMethodRecord;

/* A property, bound as "ClassName.Name.Get" and "ClassName.Name.Set". A NULL getter is the
 * standard getter: the value is read straight from the instance data at `offset`. A custom
 * getter is `T get(void* self)`; a setter is `void set(void* self, T value)`; no setter makes
 * the property read-only. */
typedef struct QvPropertyRecord {
    const char* name;
    const char* typeName;   /* "Integer", "Picture", ... */
    QvFunction getter;
    QvFunction setter;
    size_t offset;          /* of the field within the class's own instance data */
} QvPropertyRecord;

/* A constant of the class, e.g. { "DIFFERENCE_NONE", "Integer", "0" }. */
typedef struct QvConstantRecord {
    const char* name;
    const char* typeName;
    const char* value;      /* as text, the way it is written in a declaration */
} QvConstantRecord;

#define QV_CLASS_RECORD_VERSION 1

/* Everything about one class. The framework copies what it needs during registration; the
 * record and its texts may be the bundle's static data. */
typedef struct QvClassDefinition {
    uint32_t recordVersion;          /* QV_CLASS_RECORD_VERSION */
    const char* name;
    const char* superclassName;      /* NULL or "" for a root class; may live in another bundle */
    size_t instanceSize;             /* bytes of this class's own instance data; may be 0 */
    QvConstructorFn constructor;     /* "ClassName.__init"; NULL for none */
    QvDestructorFn destructor;       /* "ClassName.__exit"; NULL for none */
    const QvMethodRecord* methods;
    size_t methodCount;
    const QvPropertyRecord* properties;
    size_t propertyCount;
    const QvConstantRecord* constants;
    size_t constantCount;
} QvClassDefinition;

/* ---- Services ----------------------------------------------------------------------------
 * Resolved by name through host->resolve and cast to the type given here. */

/* Registers a class; only during the entry call. Returns 1 when the class was registered
 * (possibly without some of its members, which the framework records as errors), 0 when the
 * whole class was refused. */
#define QV_SERVICE_REGISTER_CLASS "class.register"
typedef int (*QvRegisterClassFn)(const QvPluginHost* host, const QvClassDefinition* definition);

/* The picture services (new picture, lock and unlock of a picture's pixels, its mask) and
 * the retain/release of framework objects held in instance data are offered under names of
 * their own ("picture.new", "picture.lockPixels", "picture.unlockPixels", "object.retain",
 * "object.release", ...) once the framework's picture class crosses the boundary. */

#endif /* QUORVEX_PLUGIN_API_H */
