#pragma once
// The system's name for the regional settings, as its routines ask for them.

#include "platform/values/RegionalSettings.h"

#include <QString>

class DefinicoesRegionais
{
public:
    static QString SeparadorDecimal() { return RegionalSettings::current().decimalSeparator(); }
};
