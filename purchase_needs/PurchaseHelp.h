#pragma once
// The ERP's purchase help (AjudaCmp, one row per article and supplier): the newest row of an
// article proposes supplier, reference and quantity for a new need; the rows of an article and
// supplier give the supplier's reference; an order leaves its proposal there for next time.

#include "platform/data/Recordset.h"
#include "platform/values/Currency.h"

#include <QString>

class AcessoDados;

// What the newest purchase-help row of an article proposes; empty texts and 0 without one.
struct PurchaseProposal
{
    QString fornecedor;
    QString refArt;
    // "dd-mm-yyyy", empty when the row has no date.
    QString data;
    Currency qtd;
};

class PurchaseHelp
{
public:
    AcessoDados *bd = nullptr;

    // The article's newest row by date; rows without a date come after every dated one.
    PurchaseProposal newest(const QString &artigo);
    // The rows of the article and supplier, read-only.
    RecordsetPtr rows(const QString &artigo, const QString &fornecedor);
    // Updates the row of the article and supplier with the reference and next price, or adds it
    // when there is none; DataPart is the moment of the proposal. Runs in the caller's
    // transaction, which it needs to hold the key against another desk doing the same.
    void recordProposal(const QString &artigo, const QString &fornecedor, const QString &refArt,
                        Currency prProx);
};
