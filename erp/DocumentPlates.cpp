// The table of the customers' plates: the rule of what a document counts for, the triggers that
// apply it to every write of a header, and its recount.

#include "erp/DocumentPlates.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"

namespace DocumentPlates {

namespace {

const QString Table = QStringLiteral("MATRICULAS");
const QStringList Key{QStringLiteral("TERCEIRO"), QStringLiteral("MATRICULA")};
// What a document counts for is read from these columns of its header and nothing else: an
// update that changes none of them leaves the table alone.
const QStringList Counted{QStringLiteral("TERCEIRO"),     QStringLiteral("TPTERC"),
                          QStringLiteral("NVIAS"),        QStringLiteral("AREAG"),
                          QStringLiteral("TPDOC"),        QStringLiteral("MATRICUL"),
                          QStringLiteral("MATRICULREBOQ")};

QVector<Kind> kinds()
{
    return {sales(), workOrders(), reservations()};
}

QStringList countColumns()
{
    QStringList columns{QStringLiteral("DOCUMENTOS")};
    for (const Kind &k : kinds())
        columns << k.column;
    return columns;
}

// Whether the column holds a plate, as isPlate says (TRIM takes blanks alone on both engines).
QString plateIn(const QString &column)
{
    return QStringLiteral("TRIM(%1) <> ''").arg(column);
}

// The plates the headers count for, each with sign for the document and for each kind it is
// of: a row for each live customer document and plate, the plate and, when it is another, the
// trailer plate. The database compares the two plates as it compares the table's key, so a
// document never counts twice for one row. headers is a FROM item with the Counted columns.
QString platesOf(const QString &headers, int sign)
{
    QStringList kindColumns;
    for (const Kind &k : kinds())
        kindColumns << QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END AS %3")
                           .arg(k.condition)
                           .arg(sign)
                           .arg(k.column);
    const QString arm =
        QStringLiteral("SELECT TERCEIRO, %1 AS MATRICULA, %2 AS DOCUMENTOS, %3 FROM %4 "
                       "WHERE TPTERC = 2 AND NVIAS > -1 AND %5");
    const QString columns = kindColumns.join(QStringLiteral(", "));
    return arm.arg(QStringLiteral("MATRICUL"))
               .arg(sign)
               .arg(columns, headers, plateIn(QStringLiteral("MATRICUL"))) +
           QStringLiteral(" UNION ALL ") +
           arm.arg(QStringLiteral("MATRICULREBOQ"))
               .arg(sign)
               .arg(columns, headers, plateIn(QStringLiteral("MATRICULREBOQ"))) +
           QStringLiteral(" AND (MATRICUL IS NULL OR MATRICULREBOQ <> MATRICUL)");
}

// One header row of a trigger, before (old) or after (new) the write, as a FROM item.
QString row(const QString &which)
{
    QStringList columns;
    for (const QString &c : Counted)
        columns << QStringLiteral("%1.%2 AS %2").arg(which, c);
    return QStringLiteral("(SELECT %1) kvr_%2").arg(columns.join(QStringLiteral(", ")), which);
}

// The signed plates summed by row, in the order of the table's key, leaving out the rows whose
// figures net to nothing, added to what the table holds: one statement, so that two desks
// adding to one row at once each add theirs, and each takes the rows it changes in one order
// (two documents whose plates swap take them in the same order, not each its own).
QString added(const QString &plates)
{
    QStringList sums, changed;
    for (const QString &c : countColumns()) {
        sums << QStringLiteral("SUM(%1)").arg(c);
        changed << QStringLiteral("SUM(%1) <> 0").arg(c);
    }
    return SqlDialect::addingUpsert(
        Table, Key, countColumns(),
        QStringLiteral("SELECT TERCEIRO, MATRICULA, %1 FROM (%2) kvr_placas WHERE 1 = 1 "
                       "GROUP BY TERCEIRO, MATRICULA HAVING %3 ORDER BY TERCEIRO, MATRICULA")
            .arg(sums.join(QStringLiteral(", ")), plates, changed.join(QStringLiteral(" OR "))));
}

// The rows a header's old plates left without documents go: the table holds the plates
// documents carry. They are rows the trigger's own statement has just changed.
QString emptied()
{
    return QStringLiteral("DELETE FROM MATRICULAS WHERE TERCEIRO = old.TERCEIRO AND MATRICULA IN "
                          "(old.MATRICUL, old.MATRICULREBOQ) AND DOCUMENTOS <= 0");
}

// Whether the header row (new or old) counts for a plate at all.
QString counts(const QString &which)
{
    return QStringLiteral("%1.TPTERC = 2 AND %1.NVIAS > -1 AND (%2 OR %3)")
        .arg(which, plateIn(which + QStringLiteral(".MATRICUL")),
             plateIn(which + QStringLiteral(".MATRICULREBOQ")));
}

QVector<RowTriggerDef> triggers()
{
    using Event = RowTriggerDef::Event;
    const QString header = QStringLiteral("DOCGCCAB");
    QStringList changed;
    for (const QString &c : Counted)
        changed << QStringLiteral("old.%1 IS DISTINCT FROM new.%1").arg(c);
    return {
        {QStringLiteral("kvr_matriculas_ai"),
         header,
         Event::Insert,
         {},
         counts("new"),
         {added(platesOf(row("new"), 1))}},
        {QStringLiteral("kvr_matriculas_au"),
         header,
         Event::Update,
         Counted,
         QStringLiteral("(%1) AND (%2 OR %3)")
             .arg(changed.join(QStringLiteral(" OR ")), counts("old"), counts("new")),
         {added(platesOf(row("old"), -1) + QStringLiteral(" UNION ALL ") + platesOf(row("new"), 1)),
          emptied()}},
        {QStringLiteral("kvr_matriculas_ad"),
         header,
         Event::Delete,
         {},
         counts("old"),
         {added(platesOf(row("old"), -1)), emptied()}}};
}

// The documents counted again, against the table: a row for each customer and plate where the
// two differ, the table's figures, then the documents', then whether each has the row.
QString recounted()
{
    const QStringList columns = countColumns();
    const qsizetype n = columns.size();
    QStringList stored, zeros, counted, sums, differ;
    for (qsizetype i = 0; i < n; ++i) {
        stored << QStringLiteral("%1 AS c%2").arg(columns[i]).arg(i);
        zeros << QStringLiteral("0 AS c%1").arg(i + n);
        counted << QStringLiteral("SUM(%1)").arg(columns[i]);
        differ << QStringLiteral("SUM(c%1) <> SUM(c%2)").arg(i).arg(i + n);
    }
    for (qsizetype i = 0; i < 2 * n + 2; ++i)
        sums << QStringLiteral("CAST(SUM(c%1) AS INTEGER) AS c%1").arg(i);
    differ << QStringLiteral("SUM(c%1) <> SUM(c%2)").arg(2 * n).arg(2 * n + 1);
    QStringList noneStored;
    noneStored.fill(QStringLiteral("0"), n);
    // The arms' columns take the first arm's names; a sum of sums comes back as a whole number
    // (the server makes it a decimal).
    return QStringLiteral(R"(SELECT TERCEIRO, MATRICULA, %1 FROM (
SELECT TERCEIRO, MATRICULA, %2, %3, 1 AS c%8, 0 AS c%9 FROM MATRICULAS
UNION ALL
SELECT TERCEIRO, MATRICULA, %4, %5, 0, 1 FROM (%6) kvr_placas GROUP BY TERCEIRO, MATRICULA
) kvr_contagem
GROUP BY TERCEIRO, MATRICULA HAVING %7 ORDER BY TERCEIRO, MATRICULA)")
        .arg(sums.join(QStringLiteral(", ")), stored.join(QStringLiteral(", ")),
             zeros.join(QStringLiteral(", ")), noneStored.join(QStringLiteral(", ")),
             counted.join(QStringLiteral(", ")), platesOf(QStringLiteral("DOCGCCAB"), 1),
             differ.join(QStringLiteral(" OR ")), QString::number(2 * n),
             QString::number(2 * n + 1));
}

Counts countsAt(const RecordsetPtr &rs, int first)
{
    return {rs->value(first).toInt(), rs->value(first + 1).toInt(), rs->value(first + 2).toInt(),
            rs->value(first + 3).toInt()};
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

bool isPlate(const QString &text)
{
    return !trimBlanks(text).isEmpty();
}

QStringList keepingStatements(const SqlDialect &dialect)
{
    QStringList statements;
    for (const RowTriggerDef &t : triggers())
        statements << dialect.rowTriggerStatements(t);
    return statements;
}

bool kept(AcessoDados &db)
{
    for (const RowTriggerDef &t : triggers())
        if (!db.dialect().hasTrigger(db, t.name))
            return false;
    return true;
}

void fill(AcessoDados &db)
{
    db.Executa(added(platesOf(QStringLiteral("DOCGCCAB"), 1)));
}

QVector<Difference> differences(AcessoDados &db)
{
    QVector<Difference> out;
    const RecordsetPtr rs = db.AbreRecordset(recounted());
    const int n = int(countColumns().size());
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        Difference d{rs->value(0).toString(), rs->value(1).toString(), std::nullopt, std::nullopt};
        if (rs->value(2 + 2 * n).toInt() > 0)
            d.stored = countsAt(rs, 2);
        if (rs->value(3 + 2 * n).toInt() > 0)
            d.counted = countsAt(rs, 2 + n);
        out << d;
    }
    return out;
}

QVector<Difference> repair(AcessoDados &db)
{
    db.IniciaTransacao(AcessoDados::TransactionFailure::UndoAll);
    try {
        // No document is written while the documents are counted and the rows set.
        const QString lock = db.dialect().tableWriteLockStatement(QStringLiteral("DOCGCCAB"));
        if (!lock.isEmpty())
            db.Executa(lock);
        const QVector<Difference> found = differences(db);
        for (const Difference &d : found) {
            db.Executa(
                QStringLiteral("DELETE FROM MATRICULAS WHERE TERCEIRO = ? AND MATRICULA = ?"),
                {d.customer, d.plate});
            if (d.counted)
                db.Executa(QStringLiteral("INSERT INTO MATRICULAS (TERCEIRO, MATRICULA, %1) "
                                          "VALUES (?, ?, ?, ?, ?, ?)")
                               .arg(countColumns().join(QStringLiteral(", "))),
                           {d.customer, d.plate, d.counted->documents, d.counted->sales,
                            d.counted->workOrders, d.counted->reservations});
        }
        db.ConfirmaTransacao();
        return found;
    } catch (const AppError &) {
        db.AnulaTransacao();
        throw;
    }
}

} // namespace DocumentPlates
