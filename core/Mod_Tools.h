#pragma once
// The system's module of shared routines: value conversions and message boxes come from the
// platform; the settings reader and the core's routines are declared here.

#include "platform/data/Recordset.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/values/Currency.h"
#include "platform/values/ValueConversions.h"

class AcessoDados;

namespace Mod_Tools {

// Opens the kvr_Parametros row numbered Linha, updatable, into rs; a missing row gives a
// recordset without rows.
void LerParametros(AcessoDados &bd, qint16 Linha, RecordsetPtr &rs);

// A cascading discount ("10+5") as the one equivalent percentage (14.5); 0 for anything that is
// not percentages joined by "+", never negative.
Currency CalculaDescontoComposto(QString Desconto);

} // namespace Mod_Tools
