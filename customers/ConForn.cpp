#include "customers/ConForn.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/Clock.h"
#include "platform/values/ValueConversions.h"

RecordsetPtr ConForn::ConsultaPorArtigo_Get(const QString &sCodigoArtigo, const QString &TpDoc,
                                            const QString &Serie, qint16 Ano, const QString &Numero)
{
    // Six calendar months back from this very moment; prices of suppliers no longer on file are
    // left out. Rows taken with no document are never the given document's.
    return bd->AbreRecordset(
        QStringLiteral(
            R"(SELECT CASE WHEN p.TPDOC = ? AND p.NNumDoc = ? AND p.Serie = ? AND p.Ano = ?
    THEN 'D' ELSE '*' END AS "I",
  p.Id_Preco AS "Id_Preco", p.Fornecedor AS "Cod. Fornecedor", f.NOME AS "Nome Fornecedor",
  p.Artigo AS "Artigo", p.Data AS "Data", p.Obs AS "Observações", p.RefForn AS "Ref. Fornecedor",
  p.Preco AS "Preco"
FROM kvr_Precos_Forn p
JOIN FORNEC f ON f.CODIGO = p.Fornecedor
WHERE p.Artigo = ? AND p.Data >= ?
ORDER BY p.Data DESC, p.Preco, p.Id_Preco)"),
        {TpDoc, Mod_Tools::ValorLong(Numero), Serie, int(Ano), sCodigoArtigo,
         Clock::now().addMonths(-6)});
}
