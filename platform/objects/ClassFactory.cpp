/*
 * Finds the component library for a class identifier, loads it and calls its C entry points by
 * name. The registry file maps each class to one absolute library path; createObject asks it first
 * and looks beside the program only when it has no entry. Every call into a library goes through
 * entryPoint and load, which share one table of loaded libraries for the process. Failures to load
 * a library or find an entry point surface as AppError.
 */
#include "platform/objects/ClassFactory.h"

#include "platform/config/PastasSistema.h"
#include "platform/values/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QSettings>

namespace {

using CreateObject = int (*)(const char *, void **);
using EntryPoint = int (*)();

// Writing and reading must build the same key, so the identifier is always upper case and without
// braces, under the Classes group.
QString key(const QUuid &clsid)
{
    return QStringLiteral("Classes/") + clsid.toString(QUuid::WithoutBraces).toUpper();
}

// Loaded libraries by absolute path; they are never unloaded while the desk runs.
QLibrary *load(const QString &path)
{
    static QHash<QString, QLibrary *> loaded;
    // The absolute path is the table's key, so a relative and an absolute spelling of one file
    // share an entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (QLibrary *library = loaded.value(absolute))
        return library;
    auto *library = new QLibrary(absolute);
    if (!library->load()) {
        // The error text belongs to the library object and must be read before the delete. A
        // failed load is not remembered, so a later call tries again.
        const QString error = library->errorString();
        delete library;
        throw AppError(ClassFactory::ClassNotRegistered,
                       QStringLiteral("Não foi possível carregar a biblioteca %1 (%2).").arg(absolute, error));
    }
    loaded.insert(absolute, library);
    return library;
}

QFunctionPointer entryPoint(const QString &path, const char *name)
{
    QFunctionPointer f = load(path)->resolve(name);
    if (!f)
        throw AppError(ClassFactory::ClassNotRegistered,
                       QStringLiteral("A biblioteca %1 não é um componente (falta %2).")
                           .arg(path, QLatin1String(name)));
    return f;
}

void *createFrom(const QString &path, const QUuid &clsid)
{
    auto create = reinterpret_cast<CreateObject>(entryPoint(path, "kvr_create_object"));
    void *object = nullptr;
    // Libraries receive the identifier in upper case with braces, unlike the registry key. The
    // array is a local so that the pointer stays valid through the call.
    const QByteArray id = clsid.toString(QUuid::WithBraces).toUpper().toLatin1();
    const int result = create(id.constData(), &object);
    // Null means the library loaded but did not create the class; the caller decides whether that
    // ends the search.
    if (result != 0 || !object)
        return nullptr;
    return object;
}

} // namespace

QString ClassFactory::registryFile()
{
    return PastasSistema::PastaBase() + QStringLiteral("/Kavrin/kvrComponentes.ini");
}

QString ClassFactory::registeredLibrary(const QUuid &clsid)
{
    if (!QFileInfo::exists(registryFile()))
        return QString();
    QSettings registry(registryFile(), QSettings::IniFormat);
    return registry.value(key(clsid)).toString();
}

void ClassFactory::registerClass(const QUuid &clsid, const QString &libraryPath)
{
    QDir().mkpath(QFileInfo(registryFile()).absolutePath());
    QSettings registry(registryFile(), QSettings::IniFormat);
    registry.setValue(key(clsid), QFileInfo(libraryPath).absoluteFilePath());
    // Writing now, rather than when the settings object is destroyed, lets the status below show a
    // failed write.
    registry.sync();
    if (registry.status() != QSettings::NoError)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("Não foi possível escrever o registo %1.").arg(registryFile()));
}

void ClassFactory::unregisterClass(const QUuid &clsid, const QString &libraryPath)
{
    if (!QFileInfo::exists(registryFile()))
        return;
    QSettings registry(registryFile(), QSettings::IniFormat);
    // Only what this library wrote: another copy registered since stays registered.
    if (registry.value(key(clsid)).toString() == QFileInfo(libraryPath).absoluteFilePath())
        registry.remove(key(clsid));
    registry.sync();
}

void ClassFactory::registerLibrary(const QString &libraryPath)
{
    auto reg = reinterpret_cast<EntryPoint>(entryPoint(libraryPath, "kvr_register_server"));
    if (reg() != 0)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("A biblioteca %1 não se registou.").arg(libraryPath));
}

void ClassFactory::unregisterLibrary(const QString &libraryPath)
{
    auto unreg = reinterpret_cast<EntryPoint>(entryPoint(libraryPath, "kvr_unregister_server"));
    if (unreg() != 0)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("A biblioteca %1 não removeu o seu registo.").arg(libraryPath));
}

QStringList ClassFactory::knownLibraries()
{
    return {QStringLiteral("libostrevan.so")};
}

// A registered library that does not create the class ends the search with an error; the folder is
// not tried in its place.
void *ClassFactory::createObject(const QUuid &clsid)
{
    const QString registered = registeredLibrary(clsid);
    if (!registered.isEmpty()) {
        if (void *object = createFrom(registered, clsid))
            return object;
        throw AppError(ClassNotRegistered,
                       QStringLiteral("A biblioteca %1 não cria a classe %2.")
                           .arg(registered, clsid.toString()));
    }
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString &name : knownLibraries()) {
        const QString path = folder + u'/' + name;
        // A missing file is skipped because load would raise and end the search; a file that is
        // present but cannot be loaded still raises.
        if (!QFileInfo::exists(path))
            continue;
        if (void *object = createFrom(path, clsid))
            return object;
    }
    throw AppError(ClassNotRegistered,
                   QStringLiteral("A classe %1 não está registada (%2) nem foi encontrada em %3.")
                       .arg(clsid.toString(), registryFile(), folder));
}
