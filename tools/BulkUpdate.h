#pragma once
// New values for many rows of one table, at the end of a bulk load: written in bulk into a work
// table, then applied by one UPDATE joined to it. Row by row, each update would cost a round
// trip to a database server (three inside a transaction).

#include "platform/data/TableSchema.h"

#include <QVariantList>

#include <memory>

class AcessoDados;
class LoadTransaction;
class RowInserter;

class BulkUpdate
{
public:
    // work: the work table, its key the target's key columns (same names and types), then the
    // columns to set. Made now; dropped by apply().
    BulkUpdate(AcessoDados &db, const QString &table, const TableDef &work,
               LoadTransaction *transaction);
    ~BulkUpdate();
    BulkUpdate(const BulkUpdate &) = delete;
    BulkUpdate &operator=(const BulkUpdate &) = delete;

    // Key values then new values, in the work table's column order.
    void add(const QVariantList &row);
    void apply();

private:
    AcessoDados &m_db;
    QString m_table;
    TableDef m_work;
    std::unique_ptr<RowInserter> m_rows;
};
