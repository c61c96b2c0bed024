// The transaction of a long load.

#include "tools/LoadTransaction.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"

// Keeps a transaction open from construction until commit(), exchanging it for a new one whenever
// the counted rows reach the limit.
LoadTransaction::LoadTransaction(AcessoDados &db, qint64 rowsPerCommit)
    : m_db(db), m_rowsPerCommit(rowsPerCommit)
{
    m_db.IniciaTransacao();
    m_open = true;
}

LoadTransaction::~LoadTransaction()
{
    if (!m_open)
        return;
    try {
        m_db.AnulaTransacao();
    } catch (const AppError &) {
    }
}

void LoadTransaction::wrote(qint64 rows)
{
    m_rows += rows;
    if (m_rows < m_rowsPerCommit)
        return;
    m_rows = 0;
    // Cleared first, so that if either call below throws, the destructor does not try a rollback.
    m_open = false;
    m_db.ConfirmaTransacao();
    m_db.IniciaTransacao();
    m_open = true;
}

void LoadTransaction::commit()
{
    if (!m_open)
        return;
    m_open = false;
    m_db.ConfirmaTransacao();
}
