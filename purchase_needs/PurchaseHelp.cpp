// The purchase help: the proposal of a new need, the supplier's reference and the proposal an
// order leaves behind.

#include "purchase_needs/PurchaseHelp.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/Clock.h"
#include "platform/values/Format.h"
#include "platform/values/ValueConversions.h"

// Reads and writes the help rows of AjudaCmp through bd, which has to be set first. One read boils
// an article's rows down to a single proposal, the other returns the recordset of one article and
// supplier for the caller to walk. The write locks that pair, tries an UPDATE and falls back to an
// INSERT, so later reads find its reference and price.
PurchaseProposal PurchaseHelp::newest(const QString &artigo)
{
    // Undated rows last, as the ERP's database sorts them; the supplier settles equal dates.
    RecordsetPtr rs = bd->AbreRecordset(QStringLiteral(R"(SELECT Forneced, RefArt, Data, Qtd
FROM AjudaCmp
WHERE Artigo = ?
ORDER BY Artigo, Data DESC NULLS LAST, Forneced
LIMIT 1)"),
                                        {artigo});
    PurchaseProposal proposta;
    if (rs->Eof())
        return proposta;
    proposta.fornecedor = Mod_Tools::ValorTexto(rs->value(QStringLiteral("Forneced")));
    proposta.refArt = Mod_Tools::ValorTexto(rs->value(QStringLiteral("RefArt")));
    proposta.data =
        Format::date(rs->value(QStringLiteral("Data")).toDate(), QStringLiteral("dd-mm-yyyy"));
    proposta.qtd = Mod_Tools::ValorMoeda(rs->value(QStringLiteral("Qtd")));
    return proposta;
}

RecordsetPtr PurchaseHelp::rows(const QString &artigo, const QString &fornecedor)
{
    return bd->AbreRecordset(
        QStringLiteral("SELECT * FROM AjudaCmp WHERE Artigo = ? AND Forneced = ?"),
        {artigo, fornecedor});
}

void PurchaseHelp::recordProposal(const QString &artigo, const QString &fornecedor,
                                  const QString &refArt, Currency prProx)
{
    // Taken before the UPDATE: two desks that both found no row would otherwise both go on to
    // insert the pair.
    bd->lockKey(QStringLiteral("AjudaCmp"), {artigo, fornecedor});
    const QDateTime agora = Clock::now();
    bd->Executa(
        QStringLiteral(R"(UPDATE AjudaCmp
SET Artigo = ?, RefArt = ?, Forneced = ?, DataPart = ?, PrProx = ?
WHERE Artigo = ? AND Forneced = ?)"),
        {artigo, refArt, fornecedor, agora, QVariant::fromValue(prProx), artigo, fornecedor});
    // An existing row keeps its Data, Qtd and last supplier price, as the UPDATE does not name
    // them.
    if (bd->linhasAfectadas() > 0)
        return;
    // The new row has no Data, so newest ranks it behind the article's dated rows. If it is the
    // article's only row, newest proposes its supplier with an empty date and a quantity of 1.
    bd->Executa(QStringLiteral(R"(INSERT INTO AjudaCmp
    (Artigo, Forneced, RefArt, Data, PrUltFor, EncUltCp, Desconto, Qtd, Moeda, DataPart, PrProx,
     DescProx, CustAd1, CustAd2, CustAd3, CustAd4, CustAd5, PrazoEnt, Descr)
VALUES (?, ?, ?, NULL, 0, 0, 0, 1, 'EUR', ?, ?, '', '', '', '', '', '', 0, ''))"),
                {artigo, fornecedor, refArt, agora, QVariant::fromValue(prProx)});
}
