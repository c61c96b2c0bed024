#pragma once
// Tells whether a folder exists, so start-up can choose where the settings file lives.

#include <QString>

class ControloPastas
{
public:
    // True when pasta names an existing folder; a trailing separator is allowed.
    static bool ExistePasta(const QString &pasta);
};
