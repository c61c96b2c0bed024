// Many rows updated through a work table.

#include "tools/BulkUpdate.h"

#include "tools/RowInserter.h"

#include "platform/data/AcessoDados.h"

BulkUpdate::BulkUpdate(AcessoDados &db, const QString &table, const TableDef &work,
                       LoadTransaction *transaction)
    : m_db(db), m_table(table), m_work(work)
{
    // The work table has to exist before any row is added, and the column list built from it below
    // fixes the order in which add() expects its values.
    m_db.criaTabela(m_work);
    QStringList columns;
    for (const ColumnDef &c : std::as_const(m_work.columns))
        columns << c.name;
    m_rows = std::make_unique<RowInserter>(m_db, m_work.name, columns, transaction);
}

BulkUpdate::~BulkUpdate() = default;

void BulkUpdate::add(const QVariantList &row)
{
    m_rows->add(row);
}

void BulkUpdate::apply()
{
    // Rows the inserter still holds must reach the work table first, or the UPDATE would miss
    // them.
    m_rows->flush();
    QStringList assignments, join;
    // With key K and one other column V, this gives SET V = w.V and WHERE w.K = target.K, so the
    // work table needs at least one column of each kind.
    for (const ColumnDef &c : std::as_const(m_work.columns)) {
        if (m_work.primaryKey.contains(c.name))
            join << QStringLiteral("w.%1 = %2.%1").arg(c.name, m_table);
        else
            assignments << QStringLiteral("%1 = w.%1").arg(c.name);
    }
    // UPDATE ... FROM: the same text on both engines (the embedded engine has it since its 3.33).
    m_db.Executa(QStringLiteral("UPDATE %1 SET %2 FROM %3 w WHERE %4")
                     .arg(m_table, assignments.join(QStringLiteral(", ")), m_work.name,
                          join.join(QStringLiteral(" AND "))));
    m_db.Executa(QStringLiteral("DROP TABLE %1").arg(m_work.name));
}
