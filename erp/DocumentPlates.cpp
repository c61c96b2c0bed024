// Counting documents in and out of the table of the customers' plates.

#include "erp/DocumentPlates.h"

#include "erp/ErpSchema.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"

namespace DocumentPlates {

namespace {

const QString Table = QStringLiteral("MATRICULAS");

QVector<Kind> kinds()
{
    return {sales(), workOrders(), reservations()};
}

// The plates the headers that documents names count for: a row for each live customer document
// and plate, the plate and, when it is another, the trailer plate, with the document's kinds (1
// or 0). The database compares the two plates as it compares the table's key, so a document
// never counts twice for one row. documents is written twice, with its placeholders.
QString platesOf(const QString &documents)
{
    QStringList kindColumns;
    for (const Kind &k : kinds())
        kindColumns
            << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS %2").arg(k.condition, k.column);
    const QString arm = QStringLiteral("SELECT TERCEIRO, %1 AS MATRICULA, %2 FROM DOCGCCAB "
                                       "WHERE TPTERC = 2 AND NVIAS > -1 AND %1 IS NOT NULL AND %3");
    const QString columns = kindColumns.join(QStringLiteral(", "));
    return arm.arg(QStringLiteral("MATRICUL"), columns, documents) + QStringLiteral(" UNION ALL ") +
           arm.arg(QStringLiteral("MATRICULREBOQ"), columns, documents) +
           QStringLiteral(" AND (MATRICUL IS NULL OR MATRICULREBOQ <> MATRICUL)");
}

// The documents' plates added to the table's rows (sign 1) or taken from them (sign -1), in one
// statement: two desks counting documents of one plate at once each count theirs, as the engine
// adds to a row that is there, or makes it, atomically.
QString counted(const QString &documents, int sign)
{
    QStringList columns{QStringLiteral("DOCUMENTOS")};
    QStringList sums{QStringLiteral("%1 * COUNT(*)").arg(sign)};
    for (const Kind &k : kinds()) {
        columns << k.column;
        sums << QStringLiteral("%1 * SUM(%2)").arg(sign).arg(k.column);
    }
    return SqlDialect::addingUpsert(
        Table, {QStringLiteral("TERCEIRO"), QStringLiteral("MATRICULA")}, columns,
        QStringLiteral("SELECT TERCEIRO, MATRICULA, %1 FROM (%2) kvr_matriculas WHERE 1 = 1 "
                       "GROUP BY TERCEIRO, MATRICULA")
            .arg(sums.join(QStringLiteral(", ")), platesOf(documents)));
}

const QString OneDocument = QStringLiteral("TPDOC = ? AND SERIE = ? AND ANO = ? AND NNUMDOC = ?");

QVariantList keyOf(const ChaveDocumento &k)
{
    return {k.TipoDocumento, k.Serie, k.Ano, k.Numero};
}

} // namespace

Kind sales()
{
    return {QStringLiteral("VENDAS"), QStringLiteral("AREAG = 4")};
}

Kind workOrders()
{
    return {QStringLiteral("FOLHASOBRA"), QStringLiteral("AREAG = 0 AND TPDOC = 'DIN'")};
}

Kind reservations()
{
    return {QStringLiteral("RESERVAS"), QStringLiteral("AREAG = 0 AND TPDOC = 'RES'")};
}

QString withPlate()
{
    return QStringLiteral("MATRICUL > '' OR MATRICULREBOQ > ''");
}

void add(AcessoDados &db, const HeaderData &stored)
{
    if (!ErpSchema::keepsPlates(db))
        return;
    db.Executa(counted(OneDocument, 1), keyOf(stored.key) + keyOf(stored.key));
}

void take(AcessoDados &db, const HeaderData &stored)
{
    if (!ErpSchema::keepsPlates(db))
        return;
    db.Executa(counted(OneDocument, -1), keyOf(stored.key) + keyOf(stored.key));
    // A plate left without documents goes: the table holds the plates documents carry.
    db.Executa(QStringLiteral("DELETE FROM MATRICULAS WHERE TERCEIRO = ? AND MATRICULA IN (?, ?) "
                              "AND DOCUMENTOS <= 0"),
               {stored.thirdParty, stored.plate, stored.trailerPlate});
}

void fill(AcessoDados &db)
{
    db.Executa(counted(QStringLiteral("1 = 1"), 1));
}

} // namespace DocumentPlates
