#pragma once
// A small shop for the purchase-needs tests, made by tovrel-admin's own code on the run's engine:
// articles with stock and order figures, suppliers (one inactive), an operator of the desk, an
// ERP user, the settings file naming the ERP, and the settings record the windows read.

#include "TestDatabase.h"

#include "erp/SessaoApi.h"
#include "platform/values/Currency.h"

#include <QVariant>

#include <memory>

class NeedsShop
{
public:
    // Articles A1 (stock 10, customer orders 4, supplier orders 3, last purchase 5.5), B2 (stock
    // 4, last purchase 15) and C3 (nothing but its name). Suppliers "1", "11", "F1" and the
    // inactive "F9". Operator "Balcao1" (password "abc"); ERP user "ana" (password "segredo").
    NeedsShop();
    ~NeedsShop();
    NeedsShop(const NeedsShop &) = delete;
    NeedsShop &operator=(const NeedsShop &) = delete;

    AcessoDados &db() { return m_db.db(); }
    static QString erpUser() { return QStringLiteral("ana"); }
    static QString erpPassword() { return QStringLiteral("segredo"); }
    static QString operatorCode() { return QStringLiteral("Balcao1"); }
    static QString operatorPassword() { return QStringLiteral("abc"); }

    // A session logged in as the ERP user, as a window's login connects it; null when it did not.
    std::unique_ptr<SessaoApi> connectErp();

    // An open need (or one in the given state); its Id.
    qint32 addNeed(const QString &artigo, const QString &fornec, const char *qtd,
                   const char *prUnit = "0", const QString &refArt = QString(), int processado = 0);
    // A purchase-help row; an invalid date stores none.
    void addHelp(const QString &artigo, const QString &fornec, const QString &refArt,
                 const QDate &data, const char *qtd);

    QVariant value(const QString &sql, const QVariantList &parameters = {});
    int count(const QString &sql, const QVariantList &parameters = {});
    Currency money(const QString &sql, const QVariantList &parameters = {});

private:
    TestDatabase m_db;
};

Currency money(const char *text);
