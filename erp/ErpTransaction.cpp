// One all-or-nothing write of the ERP, undone unless committed.

#include "erp/ErpTransaction.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"

ErpTransaction::ErpTransaction(AcessoDados &db, AcessoDados::TransactionFailure onFailure)
    : m_db(db)
{
    m_db.IniciaTransacao(onFailure);
}

ErpTransaction::~ErpTransaction()
{
    if (m_done)
        return;
    try {
        m_db.AnulaTransacao();
    } catch (const AppError &) {
        // The connection is gone: the engine has undone the transaction itself.
    }
}

void ErpTransaction::commit()
{
    m_done = true;
    m_db.ConfirmaTransacao();
}
