#pragma once
// The sales tests' small shop with what the purchase-needs tests add: A1's order figures and
// stock limits, suppliers "1" and "11", needs and purchase help as each case wants them, and the
// settings record the windows read.

#include "SalesShop.h"

#include <QVariant>

class NeedsShop : public SalesShop
{
public:
    // A1: stock 10, customer orders 4, supplier orders 3, stock limits 2 and 20. Suppliers "1"
    // "Auto Peças Um" and "11" "Distribuidora Onze" beside the sales shop's F1 and the inactive
    // F2. The operator "balcao" records needs.
    NeedsShop();

    static QString operatorCode() { return QStringLiteral("balcao"); }

    // An open need (or one in the given state), recorded on 1 February 2024; its Id.
    qint32 addNeed(const QString &artigo, const QString &fornec, const char *qtd,
                   const char *prUnit = "0", const QString &refArt = QString(), int processado = 0);
    // A purchase-help row; an invalid date stores none.
    void addHelp(const QString &artigo, const QString &fornec, const QString &refArt,
                 const QDate &data, const char *qtd);

    // Each need as "article/supplier quantity state", by Id.
    QStringList needs();
    // Each supplier order as "supplier: article quantity price, ...", in the order made.
    QStringList supplierOrders();

    QVariant value(const QString &sql, const QVariantList &parameters = {});
    int count(const QString &sql, const QVariantList &parameters = {});
    Currency money(const QString &sql, const QVariantList &parameters = {});
};
