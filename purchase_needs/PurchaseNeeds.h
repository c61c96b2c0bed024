#pragma once
// The purchase needs of kvr_Necessidades: a need is added open (Processado 0), listed and
// rewritten or deleted while it is open, and becomes ordered (Processado 1) once the supplier
// order holding it was created. Every write of several needs is all or nothing.

#include "platform/data/Recordset.h"
#include "platform/values/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVector>

class AcessoDados;

// One need as the windows write it.
struct PurchaseNeed
{
    QString artigo;
    QString refArt;
    QDateTime dataPedido;
    Currency qtd;
    QString fornec;
    Currency prUnit;
};

class PurchaseNeeds
{
public:
    AcessoDados *bd = nullptr;

    // Inclusive ranges of article and supplier codes; an empty bound is no bound.
    struct Ranges
    {
        QString firstArticle;
        QString lastArticle;
        QString firstSupplier;
        QString lastSupplier;
    };

    // Adds an open need recorded by the operator whose code is utilizador.
    void add(const PurchaseNeed &need, const QString &utilizador);

    // The open needs of articles the ERP has, with the article's name and stock figures, by
    // article code: Artigo, NOME, RefArt, STDISP, STMIN, STMAX, DataPedido, Qtd, Fornec, PrUnit,
    // Id. Read-only.
    RecordsetPtr openNeeds(const Ranges &ranges);

    // Rewrites each need (by Id) that is still open; a need ordered or deleted meanwhile is left
    // as it is.
    void rewriteOpen(const QVector<std::pair<qint32, PurchaseNeed>> &needs);
    // Deletes each need (by Id) that is still open.
    void removeOpen(const QVector<qint32> &ids);
    // Marks the needs (by Id) as ordered; a need that no longer exists is skipped.
    void markOrdered(const QVector<qint32> &ids);
};
