#pragma once
// The user's base folder for settings, under which the desk keeps its own settings folder.

#include <QString>

class PastasSistema
{
public:
    // The user's configuration folder (XDG_CONFIG_HOME, or ~/.config), without a trailing
    // separator.
    static QString PastaBase();
};
