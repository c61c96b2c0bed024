#pragma once
// One all-or-nothing write of the ERP: begun when made, undone when it goes out of scope without
// commit() (an error on the way, a refusal), so that no partial document is ever left behind.

#include "platform/data/AcessoDados.h"

class ErpTransaction
{
public:
    // A write whose every error ends it (a document and its effects) passes UndoAll: its
    // statements then run without a savepoint each.
    explicit ErpTransaction(AcessoDados &db, AcessoDados::TransactionFailure onFailure =
                                                 AcessoDados::TransactionFailure::UndoStatement);
    ~ErpTransaction();
    ErpTransaction(const ErpTransaction &) = delete;
    ErpTransaction &operator=(const ErpTransaction &) = delete;

    // Raises AppError when the commit did not happen; the transaction is then undone.
    void commit();

private:
    AcessoDados &m_db;
    bool m_done = false;
};
