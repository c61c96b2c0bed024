// The library's C entry points: create an object by class identifier, tell whether the library
// may be unloaded, and register or unregister its classes in the desk's registry file.

#include "equivalence_library/Artigos.h"
#include "equivalence_library/BaseDados.h"

#include "platform/objects/ClassFactory.h"
#include "platform/values/AppError.h"

#include <QFileInfo>

#include <dlfcn.h>

#define KVR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int Ok = 0;
constexpr int ClassNotAvailable = int(0x80040111);
constexpr int Failed = int(0x80004005);

// Looks up the address of this very function, which gives the path of the library holding this
// code and not that of the running program.
QString libraryPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&libraryPath), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

} // namespace

// A null or malformed clsid becomes a null QUuid, matches neither class and gives
// ClassNotAvailable. The cast to the interface comes before the pointer turns into void, so the
// caller must cast it back to that same interface. The new object is the caller's: nothing here
// keeps it.
KVR_EXPORT int kvr_create_object(const char *clsid, void **object)
{
    if (!object)
        return Failed;
    *object = nullptr;
    const QUuid id(QString::fromLatin1(clsid));
    if (id == Ostrevan::CLSID_Artigos)
        *object = static_cast<_Artigos *>(new Artigos);
    else if (id == Ostrevan::CLSID_BaseDados)
        *object = static_cast<_BaseDados *>(new BaseDados);
    else
        return ClassNotAvailable;
    return Ok;
}

KVR_EXPORT int kvr_can_unload_now()
{
    // 0 means the library may be unloaded, 1 that objects created from it are still alive.
    return LiveObjects::count() == 0 ? 0 : 1;
}

KVR_EXPORT int kvr_register_server()
{
    const QString path = libraryPath();
    if (path.isEmpty())
        return Failed;
    // An AppError becomes a result code here, so that it does not cross the C boundary.
    try {
        ClassFactory::registerClass(Ostrevan::CLSID_Artigos, path);
        ClassFactory::registerClass(Ostrevan::CLSID_BaseDados, path);
    } catch (const AppError &) {
        return Failed;
    }
    return Ok;
}

KVR_EXPORT int kvr_unregister_server()
{
    const QString path = libraryPath();
    try {
        ClassFactory::unregisterClass(Ostrevan::CLSID_Artigos, path);
        ClassFactory::unregisterClass(Ostrevan::CLSID_BaseDados, path);
    } catch (const AppError &) {
        return Failed;
    }
    return Ok;
}
