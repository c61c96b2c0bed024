// The administrator's confirmation: the price confirmation window under another caption.

#include "core/ConfirmaAdministrador.h"

#include "core/frmConfirma.h"
#include "platform/data/AcessoDados.h"
#include "platform/values/ValueConversions.h"

// Both level 2 and a row in each of the two tables are needed to count. A null excepto adds no
// condition, while an empty but non-null one still filters.
int ContaAdministradores(AcessoDados &bd, const QString &excepto)
{
    // An operator exists only with both rows, as for every confirmation.
    QString sql = QStringLiteral("SELECT COUNT(*) AS \"Conta\" FROM kvr_Utilizadores u "
                                 "JOIN kvr_Utilizadores_Vintrosal n ON n.CodUtil = u.codUtil "
                                 "WHERE n.Nivel = 2");
    QVariantList parametros;
    if (!excepto.isNull()) {
        sql += QStringLiteral(" AND u.codUtil <> ?");
        parametros.append(excepto);
    }
    // COUNT(*) gives one row even when nobody matches, so the value is read without an end-of-data
    // test.
    return Mod_Tools::ValorLong(bd.AbreRecordset(sql, parametros)->value(0));
}

bool ConfirmaAdministrador(AcessoDados &bd, QWidget *parent)
{
    if (ContaAdministradores(bd) == 0)
        return true;
    frmConfirma janela(parent);
    janela.setWindowTitle(QStringLiteral("Confirma Administrador"));
    janela.bd = &bd;
    janela.showModal();
    // The answer is copied before Unload, so it does not depend on what unloading does.
    const bool confirmado = janela.PrecoOk;
    janela.Unload();
    return confirmado;
}
