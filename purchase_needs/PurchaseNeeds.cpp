// The purchase needs table: adding, listing and rewriting open needs, deleting them, and
// marking them ordered.

#include "purchase_needs/PurchaseNeeds.h"

#include "erp/ErpTransaction.h"
#include "platform/data/AcessoDados.h"

// Keeps the needs in kvr_Necessidades, where Processado decides what may still happen to a row:
// inserts start it at 0, listing, rewriting and deleting test for 0, and ordering sets 1. The Id
// that openNeeds returns is what the later writes expect. Those writes loop over their list inside
// one ErpTransaction and commit after the last statement.
void PurchaseNeeds::add(const PurchaseNeed &need, const QString &utilizador)
{
    bd->Executa(QStringLiteral(R"(INSERT INTO kvr_Necessidades
    (Artigo, DataPedido, PrUnit, Fornec, RefArt, Qtd, Processado, Utilizador)
VALUES (?, ?, ?, ?, ?, ?, 0, ?))"),
                {need.artigo, need.dataPedido, QVariant::fromValue(need.prUnit), need.fornec,
                 need.refArt, QVariant::fromValue(need.qtd), utilizador});
}

RecordsetPtr PurchaseNeeds::openNeeds(const Ranges &ranges)
{
    QString sql = QStringLiteral(R"(SELECT n.Artigo AS "Artigo", a.NOME AS "NOME",
    n.RefArt AS "RefArt", a.STDISP AS "STDISP", a.STMIN AS "STMIN", a.STMAX AS "STMAX",
    n.DataPedido AS "DataPedido", n.Qtd AS "Qtd", n.Fornec AS "Fornec", n.PrUnit AS "PrUnit",
    n.Id AS "Id"
FROM kvr_Necessidades n
INNER JOIN ARTIGOS a ON a.CODIGO = n.Artigo
WHERE n.Processado = 0)");
    QVariantList parametros;
    // Each bound only when given; the codes compare as every text of the shop does, without
    // regard to letter case.
    const auto limite = [&](const QString &valor, const char *condicao) {
        // Condition and value are appended together, so the placeholders and parametros keep the
        // same order. With only firstArticle A10 and lastSupplier F9 given, the text gains
        // "n.Artigo >= ?" and "n.Fornec <= ?", and the list holds A10, F9.
        if (valor.isEmpty())
            return;
        sql += QLatin1String(condicao);
        parametros << valor;
    };
    limite(ranges.firstArticle, " AND n.Artigo >= ?");
    limite(ranges.lastArticle, " AND n.Artigo <= ?");
    limite(ranges.firstSupplier, " AND n.Fornec >= ?");
    limite(ranges.lastSupplier, " AND n.Fornec <= ?");
    // The needs of one article in the order they were recorded.
    sql += QStringLiteral(" ORDER BY n.Artigo, n.Id");
    return bd->AbreRecordset(sql, parametros);
}

void PurchaseNeeds::rewriteOpen(const QVector<std::pair<qint32, PurchaseNeed>> &needs)
{
    ErpTransaction transacao(*bd);
    for (const auto &[id, need] : needs) {
        // Processado is tested in the statement itself, not read beforehand, so no other desk can
        // order the need between a test and the write.
        bd->Executa(QStringLiteral(R"(UPDATE kvr_Necessidades
SET Artigo = ?, RefArt = ?, Qtd = ?, Fornec = ?, PrUnit = ?, DataPedido = ?, Processado = 0
WHERE Id = ? AND Processado = 0)"),
                    {need.artigo, need.refArt, QVariant::fromValue(need.qtd), need.fornec,
                     QVariant::fromValue(need.prUnit), need.dataPedido, id});
    }
    transacao.commit();
}

void PurchaseNeeds::removeOpen(const QVector<qint32> &ids)
{
    ErpTransaction transacao(*bd);
    for (const qint32 id : ids)
        bd->Executa(QStringLiteral("DELETE FROM kvr_Necessidades WHERE Id = ? AND Processado = 0"),
                    {id});
    // An empty list reaches this point too and commits a transaction without statements.
    transacao.commit();
}

void PurchaseNeeds::markOrdered(const QVector<qint32> &ids)
{
    ErpTransaction transacao(*bd);
    // Processado is not tested here: marking a need that is already ordered leaves it at 1.
    for (const qint32 id : ids)
        bd->Executa(QStringLiteral("UPDATE kvr_Necessidades SET Processado = 1 WHERE Id = ?"),
                    {id});
    transacao.commit();
}
