// The user's base folder for settings, under which the desk keeps its own settings folder.

#include "platform/config/PastasSistema.h"

#include <QDir>
#include <QStandardPaths>

QString PastasSistema::PastaBase()
{
    // Callers append their own separator; cleanPath drops one that the environment left on.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
