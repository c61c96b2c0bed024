// Tells whether a folder exists, so start-up can choose where the settings file lives.

#include "platform/config/ControloPastas.h"

#include <QFileInfo>

bool ControloPastas::ExistePasta(const QString &pasta)
{
    return !pasta.isEmpty() && QFileInfo(pasta).isDir();
}
