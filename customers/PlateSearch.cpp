// The plate searches through the table of the customers' plates.

#include "customers/PlateSearch.h"

#include "core/TextSearch.h"
#include "customers/DocumentLists.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"

namespace PlateSearch {

namespace {

// Whether the piece is common: held by at least inOrderFrom of the table's rows that pass the
// condition (on the row m). A piece that is no plate is read from the documents in order: an
// empty one is held by every plate, the empty one too, and a blank one by blank plates, which
// have no row.
bool common(AcessoDados &db, const QString &piece, const QString &condition, int inOrderFrom)
{
    return !DocumentPlates::isPlate(piece) ||
           db.dialect().countHolding(db, TextSearch::customerPlates(), QStringLiteral("m"),
                                     condition, piece, inOrderFrom) >= inOrderFrom;
}

// A list read a page at a time in its own order: the first page now, the next ones as the grid
// reaches them, by the same statement.
RecordsetPtr pages(AcessoDados &db, const QString &statement, const QVariantList &values)
{
    return Recordset::openPaged(db, statement, values,
                                statement + QStringLiteral("\nLIMIT ? OFFSET ?"),
                                Recordset::PageSize);
}

} // namespace

RecordsetPtr customersInDocuments(AcessoDados &db, const QString &piece)
{
    QVariantList values;
    const QString plate = db.dialect().containsCondition(db, TextSearch::plates(),
                                                         QStringLiteral("d"), piece, values);
    return db.abreRecordsetDiferido(
        QStringLiteral(R"(SELECT DISTINCT d.TERCEIRO AS "Cliente", c.NOME AS "Nome"
FROM DOCGCCAB d
JOIN CLIENTES c ON c.CODIGO = d.TERCEIRO
WHERE d.NVIAS > -1 AND d.TPTERC = 2 AND %1
ORDER BY d.TERCEIRO, c.NOME)")
            .arg(plate),
        values);
}

RecordsetPtr customers(AcessoDados &db, const QString &piece, int inOrderFrom)
{
    // An empty or blank piece is held by plates that have no row.
    if (!DocumentPlates::isPlate(piece))
        return customersInDocuments(db, piece);
    // A customer has a row for each plate of its live documents, so its rows stand for "a live
    // customer document of the plate" (converted ones and those of series "0" included). Each
    // customer once, by code: the code is the customer's key, so its name follows it, and the
    // customer's code and the table's are one value to both engines (ordering by both is
    // ordering by either, read in either's index).
    static const QString Customers =
        QStringLiteral(R"(SELECT m.TERCEIRO AS "Cliente", c.NOME AS "Nome"
FROM %1
JOIN CLIENTES c ON c.CODIGO = m.TERCEIRO%2
GROUP BY c.CODIGO, m.TERCEIRO
ORDER BY c.CODIGO, m.TERCEIRO)");
    QVariantList values;
    if (common(db, piece, QString(), inOrderFrom)) {
        // Read in the order of the codes, the page is the first customers who hold the piece:
        // each step goes from a customer's first plate holding the piece to the next customer's
        // code, so a customer with tens of thousands of plates (the walk-in one) costs one plate,
        // not all of them. The rows come in the order the steps make them, the codes', and the
        // grid's pages stop the steps.
        const QString holding = db.dialect().likeCondition(TextSearch::customerPlates(),
                                                           QStringLiteral("m"), piece, values);
        const QString next = db.dialect().likeCondition(TextSearch::customerPlates(),
                                                        QStringLiteral("m"), piece, values);
        return pages(db,
                     QStringLiteral(R"(WITH RECURSIVE kvr_clientes(TERCEIRO) AS (
SELECT (SELECT m.TERCEIRO FROM MATRICULAS m WHERE %1 ORDER BY m.TERCEIRO LIMIT 1)
UNION ALL
SELECT (SELECT m.TERCEIRO FROM MATRICULAS m WHERE m.TERCEIRO > k.TERCEIRO AND %2
        ORDER BY m.TERCEIRO LIMIT 1)
FROM kvr_clientes k WHERE k.TERCEIRO IS NOT NULL)
SELECT k.TERCEIRO AS "Cliente", (SELECT c.NOME FROM CLIENTES c WHERE c.CODIGO = k.TERCEIRO) AS "Nome"
FROM kvr_clientes k
WHERE k.TERCEIRO IS NOT NULL AND EXISTS (SELECT 1 FROM CLIENTES c WHERE c.CODIGO = k.TERCEIRO))")
                         .arg(holding, next),
                     values);
    }
    // A rare piece's customers, found in the fragment index first and then sorted: the planner
    // cannot walk the codes instead, hoping to meet them early.
    const QString holding = db.dialect().containsCondition(db, TextSearch::customerPlates(),
                                                           QStringLiteral("m"), piece, values);
    return pages(db,
                 QStringLiteral("WITH kvr_clientes AS MATERIALIZED (SELECT DISTINCT m.TERCEIRO "
                                "FROM MATRICULAS m WHERE %1)\n")
                         .arg(holding) +
                     Customers.arg(QStringLiteral("kvr_clientes m"), QString()),
                 values);
}

bool byListLength(AcessoDados &db, const QString &piece)
{
    // SQLite's fragment index holds the pieces of two characters themselves; an index of
    // trigrams finds them only by rechecking the plates that share their character codes.
    return db.dialect().findsOnlyByRechecking(piece);
}

SqlDialect::Counting listCounting(const DocumentPlates::Kind &kind, int limit)
{
    // The list's documents as its statement reads them in order, the piece aside: an index
    // gives them without reading a document.
    return {QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM DOCGCCAB WHERE NVIAS <> -1 AND "
                           "CONVERT <> -1 AND TPTERC = 2 AND TPOPER = 2 AND SERIE <> '0' AND %1 "
                           "AND (%2) LIMIT ?) kvr_contagem")
                .arg(kind.condition, DocumentPlates::withPlate()),
            {limit}};
}

Reading reading(AcessoDados &db, const DocumentPlates::Kind &kind, const QString &piece,
                int inOrderFrom, int wholeListUpTo)
{
    Reading r;
    const auto asked = [&](const SqlDialect::Counting &c) {
        r.asked << c;
        return db.AbreRecordset(c.sql, c.values)->valueAt(0, 0).toDouble();
    };
    if (!DocumentPlates::isPlate(piece)) {
        r.inOrder = true;
        return r;
    }
    if (wholeListUpTo > 0 && byListLength(db, piece)) {
        // The plates holding a piece this short are counted only by rechecking thousands: the
        // planner's estimate of them, from the statistics it keeps of the plates, tells a
        // clearly common piece without reading one. It comes from a sample (one entry of its
        // histogram stands for a hundredth of the plates), so it is trusted only well above the
        // count's threshold; and it is of the plates of every kind: a piece that many plates
        // hold is held as often among each list's documents, and the read in order stops at the
        // page as soon. A list short enough is read in its order whatever the piece.
        const std::optional<SqlDialect::Counting> estimate =
            db.dialect().estimateHoldingStatement(db, TextSearch::customerPlates(), piece);
        r.inOrder = (estimate && asked(*estimate) >= EstimateMargin * inOrderFrom) ||
                    asked(listCounting(kind, wholeListUpTo)) < wholeListUpTo;
        if (r.inOrder)
            return r;
    }
    r.inOrder =
        asked(db.dialect().countHoldingStatement(
            db, TextSearch::customerPlates(), QStringLiteral("m"),
            QStringLiteral("m.%1 > 0").arg(kind.column), piece, inOrderFrom)) >= inOrderFrom;
    return r;
}

RecordsetPtr documents(AcessoDados &db, const DocumentPlates::Kind &kind, const QString &piece,
                       int inOrderFrom, int wholeListUpTo)
{
    const QString ofKind = QStringLiteral("m.%1 > 0").arg(kind.column);
    QVariantList values;
    if (reading(db, kind, piece, inOrderFrom, wholeListUpTo).inOrder) {
        // A short list, or a common piece: every document of the kind with a plate in the list's
        // order (an index gives it), each tested for the piece itself, up to the page's last. An
        // empty piece is held by an empty plate too, and read in the same order among every
        // document; a blank one only by plates that have no row.
        QString condition = kind.condition + QStringLiteral(" AND ");
        if (!piece.isEmpty())
            condition += u'(' + DocumentPlates::withPlate() + QStringLiteral(") AND ");
        condition += db.dialect().likeCondition(TextSearch::plates(), QStringLiteral("DOCGCCAB"),
                                                piece, values);
        return pages(db, DocumentLists::statement(condition), values);
    }
    // A rare piece's documents: the plates that hold it and carry documents of the kind, found
    // in the fragment index, then their documents by exact plate or trailer plate (the database
    // compares them as it compared the table's key, so these are the documents that hold the
    // piece), gathered and then sorted: the planner cannot walk the list's order instead,
    // hoping to meet them early. A plate found is never empty (the piece is not), which the
    // planner is told: an empty plate is what most documents carry.
    QStringList read;
    for (const QString &column : DocumentLists::columns())
        read << QStringLiteral("d.") + column;
    const QString byPlate =
        QStringLiteral("SELECT %1 FROM kvr_placas p JOIN DOCGCCAB d ON d.%2 = p.MATRICULA AND "
                       "d.%2 > ''");
    const QString gathered =
        QStringLiteral("WITH kvr_placas AS MATERIALIZED (SELECT DISTINCT m.MATRICULA FROM "
                       "MATRICULAS m WHERE %1 AND %2),\n"
                       "kvr_documentos AS MATERIALIZED (%3 UNION ALL %4)\n")
            .arg(ofKind,
                 db.dialect().containsCondition(db, TextSearch::customerPlates(),
                                                QStringLiteral("m"), piece, values),
                 byPlate.arg(read.join(QStringLiteral(", ")), QStringLiteral("MATRICUL")),
                 byPlate.arg(read.join(QStringLiteral(", ")), QStringLiteral("MATRICULREBOQ")));
    return pages(db,
                 gathered + DocumentLists::statement(kind.condition,
                                                     QStringLiteral("kvr_documentos DOCGCCAB")),
                 values);
}

} // namespace PlateSearch
