// The customer document queries: fixed statements, every value bound.

#include "customers/Consultas.h"

#include "customers/DocumentLists.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"

#include <QDateTime>

// The readers that fetch their whole result at once come through here. bd must be set beforehand.
// Callers have to test for null before touching rows: null means the error was already shown under
// the name given in local, which is different from a list without rows.
RecordsetPtr Consultas::ler(const QString &sql, const QVariantList &parametros,
                            const QString &local)
{
    try {
        return bd->AbreRecordset(sql, parametros);
    } catch (const AppError &e) {
        MostraErro(local, e);
        return nullptr;
    }
}

// parametros holds the values of sql alone. pagina has the same placeholders followed by two more,
// the limit and the offset, which belong to the paging and must not be added by the caller.
RecordsetPtr Consultas::lerPaginas(const QString &sql, const QString &pagina,
                                   const QVariantList &parametros, const QString &local)
{
    try {
        return Recordset::openPaged(*bd, sql, parametros, pagina, Recordset::PageSize);
    } catch (const AppError &e) {
        MostraErro(local, e);
        return nullptr;
    }
}

// The condition must contain exactly one placeholder, the third party's code, because that is the
// single value bound here. The same condition goes into both statements, so the count and the
// pages speak of the same documents.
RecordsetPtr Consultas::lerDocumentos(const QString &condicao, const QString &local)
{
    return lerPaginas(DocumentLists::statement(condicao), DocumentLists::pageStatement(condicao),
                      {sCodigoTerceiro}, local);
}

RecordsetPtr Consultas::LerReservas()
{
    // Reservations and work orders share AREAG 0 and are told apart by TPDOC alone.
    return lerDocumentos(QStringLiteral("TERCEIRO = ? AND AREAG = 0 AND TPDOC = 'RES'"),
                         QStringLiteral("Na função LerReservas do Consultas"));
}

RecordsetPtr Consultas::LerPendentes()
{
    // Built once, as only the key expression is filled in; the values are bound at each call.
    // Undated items come first, then the oldest, and NumPend settles equal dates.
    static const QString Sql =
        QStringLiteral(R"(SELECT %1 AS "Doc", DATADOC AS "Data",
  VLDOC AS "VLDOC", VLPENDE AS "VLPENDE", DATAVENC AS "DATAVENC"
FROM PENDENTE
WHERE TPTERC = ? AND TERCEIRO = ? AND serie <> '0'
ORDER BY DATADOC NULLS FIRST, NumPend)")
            .arg(DocumentLists::chaveDocTexto(QStringLiteral("TpDoc"), QStringLiteral("serie"),
                                              QStringLiteral("Nnumdoc")));
    return ler(Sql, {int(iTipoTerceiro), sCodigoTerceiro},
               QStringLiteral("Na função Ler Pendentes"));
}

RecordsetPtr Consultas::LerDocumentosCliente()
{
    return lerDocumentos(QStringLiteral("TERCEIRO = ? AND AREAG = 4"),
                         QStringLiteral("Na função Ler Documentos Cliente"));
}

RecordsetPtr Consultas::LerFolhasObra()
{
    return lerDocumentos(QStringLiteral("TERCEIRO = ? AND AREAG = 0 AND TPDOC = 'Din'"),
                         QStringLiteral("Na função LerFolhasObra do Consultas"));
}

RecordsetPtr Consultas::LerDocumentoDetalhe()
{
    // All four document fields must be set before the call. The year is needed because the key
    // shown in the lists carries type, series and number but no year.
    return ler(QStringLiteral(R"(SELECT Artigo AS "Artigo", Descr AS "Descr", Quant AS "Quant",
  PrUnit AS "PrUnit", TxDesc AS "Desc", Valor AS "Valor"
FROM DOCGCLIN
WHERE Tpdocum = ? AND Serie = ? AND Ano = ? AND Nnumdoc = ?
ORDER BY NumLinha)"),
               {sTpDoc, sSerie, int(iAno), lNumero},
               QStringLiteral("Na função Ler Documento Detalhe"));
}

RecordsetPtr Consultas::LerPrecosCliente()
{
    // At most six month boundaries between the consultation and today: from the first moment of
    // the sixth calendar month before the current one. Later dates stay listed.
    const QDate hoje = Clock::today();
    // Going to the first of the month before subtracting avoids the shortening of month ends. On
    // 17 July 2024 this gives 1 July, then 1 January 2024 at 00:00.
    const QDateTime desde(QDate(hoje.year(), hoje.month(), 1).addMonths(-6), QTime(0, 0));
    // The inner join leaves out prices whose article is not in ARTIGOS. A null operator is
    // returned as an empty text.
    return ler(QStringLiteral(R"(SELECT p.Artigo AS "Artigo", a.NOME AS "Nome", p.Data AS "Data",
  a.ULTPRCOM AS "UPC", p.Preco AS "Preço", a.STDISP AS "Stock", p.Id_Preco AS "Id",
  p.Obs AS "Obs", COALESCE(p.Utilizador, '') AS "Util"
FROM kvr_Precos_Clientes p
JOIN ARTIGOS a ON a.CODIGO = p.Artigo
WHERE p.Cliente = ? AND p.Data >= ?
ORDER BY p.Data DESC, p.Id_Preco DESC)"),
               {sCodigoTerceiro, desde}, QStringLiteral("Na função Ler Preços Cliente"));
}

RecordsetPtr Consultas::LerPrecosFornecedor()
{
    // Newest first, read a page at a time through the supplier's prices by date: a supplier
    // quotes thousands of prices, and the grid shows a page.
    static const QString Sql =
        QStringLiteral(R"(SELECT p.Artigo AS "Artigo", a.NOME AS "NomeArtigo",
  p.RefForn AS "RefForn", p.Data AS "Data", p.Preco AS "Preço", a.STDISP AS "Stock",
  p.Id_Preco AS "Id", COALESCE(p.Obs, '') AS "Obs"
FROM kvr_Precos_Forn p
JOIN ARTIGOS a ON a.CODIGO = p.Artigo
WHERE p.Fornecedor = ?
ORDER BY p.Data DESC NULLS LAST, p.Id_Preco DESC)");
    // The page statement is the full one plus limit and offset, so both keep the same order.
    // Id_Preco settles equal dates, which reading by offset relies on to neither repeat nor skip a
    // price.
    return lerPaginas(Sql, Sql + QStringLiteral("\nLIMIT ? OFFSET ?"), {sCodigoTerceiro},
                      QStringLiteral("Na função Ler Preços Fornecedor"));
}
