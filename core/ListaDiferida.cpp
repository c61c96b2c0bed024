// The deferred list read of the ERP readers.

#include "core/ListaDiferida.h"

#include "platform/ui/MessageBoxes.h"
#include "platform/values/AppError.h"

RecordsetPtr abreListaDiferida(LeitorErp &leitor, const QString &sql, const QString &rotina)
{
    try {
        return leitor.bd->abreRecordsetDiferido(sql);
    } catch (const AppError &e) {
        // The event goes out before the box, so slots connected directly to the reader have
        // already run when the operator sees the message.
        Q_EMIT leitor.Erro(NumeroEventoErro(e.number()),
                           e.description() + QStringLiteral("\r\n") + rotina);
        MostraErro(rotina, e);
        return nullptr;
    }
}
