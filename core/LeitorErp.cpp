/*
 * Runs the readers' queries through bd and turns a thrown AppError into an error box and a null
 * recordset, so callers test for null instead of catching.
 */
#include "core/LeitorErp.h"

#include "platform/ui/MessageBoxes.h"
#include "platform/values/AppError.h"

qint32 NumeroEventoErro(qint32 numero)
{
    // Unsigned arithmetic wraps where signed would overflow: 0x80040E14 gives 0xE14, that is 3604.
    return qint32(quint32(numero) - 0x80040000u);
}

RecordsetPtr LeitorErp::ler(const QString &sql, const QVariantList &parametros, const QString &local)
{
    try {
        return bd->AbreRecordset(sql, parametros);
    } catch (const AppError &e) {
        MostraErro(local, e);
        return nullptr;
    }
}

RecordsetPtr LeitorErp::lista(const QString &sql, const QString &rotina)
{
    try {
        // Long lists open at once: rows are fetched only as the pick list shows them.
        return bd->abreRecordsetDiferido(sql);
    } catch (const AppError &e) {
        Q_EMIT Erro(NumeroEventoErro(e.number()), e.description() + QStringLiteral("\r\n") + rotina);
        MostraErro(rotina, e);
        return nullptr;
    }
}
