#pragma once
// The regional settings under the name the desk's routines ask them by: the decimal separator
// of the one current RegionalSettings.

#include "platform/values/RegionalSettings.h"

#include <QString>

class DefinicoesRegionais
{
public:
    static QString SeparadorDecimal() { return RegionalSettings::current().decimalSeparator(); }
};
