#pragma once
// Creates objects of component libraries by class identifier. A library is found through the
// registry file in the settings folder (written when the library registers itself) or, when its
// class is not registered, beside the program. Each library is loaded once and stays loaded.
//
// A component library exports four C entry points:
//   int kvr_create_object(const char *clsid, void **object)  0 when created, else an error number
//   int kvr_can_unload_now(void)                             0 when no object of it is alive
//   int kvr_register_server(void)                            0 when registered
//   int kvr_unregister_server(void)                          0 when unregistered

#include <QString>
#include <QUuid>

#include <memory>

class ClassFactory
{
public:
    // Raised when a class is neither registered nor found beside the program.
    static constexpr qint32 ClassNotRegistered = qint32(0x80040154);

    // The object of the class, as the interface the class implements. Raises AppError.
    template<class Interface>
    static std::unique_ptr<Interface> create(const QUuid &clsid)
    {
        return std::unique_ptr<Interface>(static_cast<Interface *>(createObject(clsid)));
    }
    static void *createObject(const QUuid &clsid);

    // The registry file: class identifiers and the absolute paths of their libraries.
    static QString registryFile();
    static void registerClass(const QUuid &clsid, const QString &libraryPath);
    static void unregisterClass(const QUuid &clsid, const QString &libraryPath);
    // The library registered for a class; empty when none is.
    static QString registeredLibrary(const QUuid &clsid);

    // Runs a library's register or unregister entry point; raises AppError on failure.
    static void registerLibrary(const QString &libraryPath);
    static void unregisterLibrary(const QString &libraryPath);

    // The component libraries the desk looks for beside the program when nothing is registered.
    static QStringList knownLibraries();
};
