#pragma once
// The transaction of a long load: committed and begun again every so many rows, so that no
// transaction grows without bound (the embedded engine's write-ahead log), and rolled back when the
// load fails. A failed load leaves a shop that the caller deletes anyway.

#include <QtGlobal>

class AcessoDados;

class LoadTransaction
{
public:
    LoadTransaction(AcessoDados &db, qint64 rowsPerCommit);
    ~LoadTransaction();
    LoadTransaction(const LoadTransaction &) = delete;
    LoadTransaction &operator=(const LoadTransaction &) = delete;

    // Counts rows written; commits and begins again once enough have been.
    void wrote(qint64 rows);
    void commit();

private:
    AcessoDados &m_db;
    qint64 m_rowsPerCommit;
    qint64 m_rows = 0;
    bool m_open = false;
};
