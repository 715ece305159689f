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
    uint32_t abiVersion;     /* QV_PLUGIN_ABI_VERSION of the host */
    double frameworkVersion; /* e.g. 6.0; bundles register nothing below the version they need */
    /* Maps a service name to its routine; NULL for a name the framework does not offer.
     * The result stays valid for the life of the process, so a bundle may keep it. */
    QvFunction (*resolve)(const char* serviceName);
    void* hostContext; /* the framework's own; a bundle never reads it */
} QvPluginHost;

/* The bundle's entry. `host` is valid only while the entry runs: a bundle may keep
 * host->resolve and the services it returns, but not the host pointer itself. */
typedef void (*QvPluginEntryFn)(const QvPluginHost* host);

#define QV_PLUGIN_ENTRY(host)                                                                      \
    QV_EXTERN_C QV_PLUGIN_EXPORT void QuorvexPluginEntry(const QvPluginHost* host)

/* ---- Instance data ----------------------------------------------------------------------
 * An object of a plug-in class is one zero-filled block: the instance data of its root class
 * first, then those of each subclass down to its own class. Each part starts at a multiple
 * of QV_INSTANCE_DATA_ALIGNMENT, so the part of a superclass lies QV_INSTANCE_DATA_SIZE(size
 * of the superclass's data) bytes before the part of its direct subclass. Every routine of a
 * class receives `self`, the start of that class's own part. */
#define QV_INSTANCE_DATA_ALIGNMENT 16
#define QV_INSTANCE_DATA_SIZE(bytes)                                                               \
    (((bytes) + QV_INSTANCE_DATA_ALIGNMENT - 1) / QV_INSTANCE_DATA_ALIGNMENT                       \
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
    const char* typeName; /* "Integer", "Picture", ... */
    QvFunction getter;
    QvFunction setter;
    size_t offset; /* of the field within the class's own instance data */
} QvPropertyRecord;

/* A constant of the class, e.g. { "DIFFERENCE_NONE", "Integer", "0" }. */
typedef struct QvConstantRecord {
    const char* name;
    const char* typeName;
    const char* value; /* as text, the way it is written in a declaration */
} QvConstantRecord;

#define QV_CLASS_RECORD_VERSION 1

/* Everything about one class. The framework copies what it needs during registration; the
 * record and its texts may be the bundle's static data. */
typedef struct QvClassDefinition {
    uint32_t recordVersion; /* QV_CLASS_RECORD_VERSION */
    const char* name;
    const char* superclassName;  /* NULL or "" for a root class; may live in another bundle */
    size_t instanceSize;         /* bytes of this class's own instance data; may be 0 */
    QvConstructorFn constructor; /* "ClassName.__init"; NULL for none */
    QvDestructorFn destructor;   /* "ClassName.__exit"; NULL for none */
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

/* ---- Objects -----------------------------------------------------------------------------
 * Pictures, objects of plug-in classes and arrays cross the boundary as QvObject pointers:
 * opaque handles the framework owns by reference count. A handle a service or member
 * returns carries one reference for the receiver, who gives it up with "object.release";
 * a handle passed in as an argument stays the caller's (retain it to keep it beyond the
 * call). Reference counts are atomic, so any thread may retain and release. */
typedef struct QvObject QvObject;

/* "object.retain" adds a reference, "object.release" gives one up (the last frees the
 * object, running the destructors of a plug-in object). Both ignore NULL. */
#define QV_SERVICE_OBJECT_RETAIN "object.retain"
#define QV_SERVICE_OBJECT_RELEASE "object.release"
typedef void (*QvObjectRefFn)(QvObject* object);

/* ---- Classes and instances ---------------------------------------------------------------- */

/* A registered class, valid for the life of the process. */
typedef struct QvClassRef QvClassRef;

/* The class registered under the name (by any bundle loaded so far), or NULL. Only during
 * the entry call, like "class.register"; the reference may be kept. */
#define QV_SERVICE_CLASS_BY_NAME "class.byName"
typedef const QvClassRef* (*QvClassByNameFn)(const QvPluginHost* host, const char* className);

/* A new object of the class with its constructors run, one reference for the caller; NULL
 * when a class of its chain is missing. */
#define QV_SERVICE_CLASS_NEW_INSTANCE "class.newInstance"
typedef QvObject* (*QvNewInstanceFn)(const QvClassRef* classRef);

/* The instance data of the object's part of the class (`self` for that class's routines);
 * NULL when the object is not an object of that class or of a subclass of it. */
#define QV_SERVICE_OBJECT_INSTANCE_DATA "object.instanceData"
typedef void* (*QvInstanceDataFn)(QvObject* object, const QvClassRef* classRef);

/* ---- Arrays --------------------------------------------------------------------------------
 * A one-dimensional array of elements of one type, indexed 0 to its upper bound. */
#define QV_ARRAY_UINT8 1

/* A new array of upperBound + 1 zeroed elements (-1: empty), one reference for the caller;
 * NULL for an unknown element type, an upper bound below -1, or when memory is short. */
#define QV_SERVICE_ARRAY_NEW "array.new"
typedef QvObject* (*QvArrayNewFn)(int32_t elementType, int32_t upperBound);

/* The first element of a UInt8 array and, in *count, its number of elements; NULL and 0 for
 * NULL or an object that is no such array. Valid until the array is resized or freed. */
#define QV_SERVICE_ARRAY_UINT8_DATA "array.uint8Data"
typedef uint8_t* (*QvArrayUInt8DataFn)(QvObject* array, int32_t* count);

/* ---- Pictures ------------------------------------------------------------------------------
 * Pixel layout: depth 32 is 4 bytes per pixel, alpha, red, green, blue; depth 24 is 3 bytes,
 * red, green, blue; row y starts at baseAddress + y * rowBytes, and the bytes after a row's
 * last pixel are not pixel data. */

/* A new picture, opaque white (every byte 255), one reference for the caller. NULL for a
 * depth other than 24 or 32, a side of zero or less or too large, or when memory is short. */
#define QV_SERVICE_PICTURE_NEW "picture.new"
typedef QvObject* (*QvPictureNewFn)(int32_t width, int32_t height, int32_t depth);

/* The same, but with the pixels as the memory comes: for a caller that writes every byte of
 * every pixel itself and need not pay for whitening the picture first. */
#define QV_SERVICE_PICTURE_NEW_UNINITIALISED "picture.newUninitialised"

/* What a pixel lock gives: the size, the bits per pixel and where the pixels lie. */
typedef struct QvPixelLock {
    int32_t width;
    int32_t height;
    int32_t depth; /* bits per pixel: 24 or 32 */
    int32_t rowBytes;
    uint8_t* baseAddress; /* first byte of row 0 */
} QvPixelLock;

/* Locks a picture's pixels: 1 with *lock filled; 0 (nothing locked, *lock zeroed) for NULL or
 * an object that is no picture. A lock holds a reference to the picture, so its pixels stay
 * while it lasts; every successful lock is matched by one unlock. */
#define QV_SERVICE_PICTURE_LOCK_PIXELS "picture.lockPixels"
typedef int (*QvPictureLockPixelsFn)(QvObject* picture, QvPixelLock* lock);
#define QV_SERVICE_PICTURE_UNLOCK_PIXELS "picture.unlockPixels"
typedef void (*QvPictureUnlockPixelsFn)(QvObject* picture);

/* The picture's mask, one reference for the caller: the mask picture itself, shared, not a
 * copy. With `create` 0, NULL when the picture has none; with 1 an all-black 32-bit mask of
 * the picture's size is made on first use. NULL for an object that is no picture. */
#define QV_SERVICE_PICTURE_MASK "picture.mask"
typedef QvObject* (*QvPictureMaskFn)(QvObject* picture, int32_t create);

/* Makes `mask` (a picture, or NULL for none) the picture's mask; the picture holds a
 * reference of its own. Ignored when `picture` is no picture; a mask that is no picture
 * removes the mask. */
#define QV_SERVICE_PICTURE_SET_MASK "picture.setMask"
typedef void (*QvPictureSetMaskFn)(QvObject* picture, QvObject* mask);

#endif /* QUORVEX_PLUGIN_API_H */
