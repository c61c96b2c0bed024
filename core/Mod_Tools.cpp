#include "core/Mod_Tools.h"

#include "platform/data/AcessoDados.h"

namespace Mod_Tools {

void LerParametros(AcessoDados &bd, qint16 Linha, RecordsetPtr &rs)
{
    rs = bd.AbreRecordsetEditavel(QStringLiteral("SELECT * FROM kvr_Parametros WHERE Numero = ?"), {int(Linha)});
}

} // namespace Mod_Tools
