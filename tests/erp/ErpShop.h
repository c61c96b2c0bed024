#pragma once
// A small shop for the ERP's tests, made by the ERP's own creation code on the run's engine: a few
// articles with stock, customers, a supplier, an ERP user, the ERP's folder and a settings file
// naming it all, so that sessions connect exactly as the desk's windows do.

#include "TestDatabase.h"

#include "erp/DocumentoComercial.h"
#include "erp/SessaoApi.h"

#include "platform/values/Currency.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

struct TestLine
{
    QString article;
    Currency quantity;
    Currency price;
    Currency discount = Currency();
    std::optional<double> vatRate = std::nullopt; // as the desk sends it; else the article's
    int kind = 1;                                 // TipoDeLinha
};

struct FigureCase;

class ErpShop
{
public:
    // Articles (second price one less than the first): A1 (stock 10 worth 50 in warehouse 1, VAT
    // slot 1), B2 (stock 4 worth 60), C3 (no stock, last purchase 7, slot 2), S1 (a service).
    // Customers C1 (seller 1, tax number) and C2. Supplier F1. ERP user "ana" with password
    // "segredo".
    ErpShop();

    AcessoDados &db() { return m_db.db(); }
    const TestDatabase &database() const { return m_db; }
    QString settingsFile() const { return m_settingsFile; }
    QString erpFolder() const { return m_erpFolder; }
    static QString user() { return QStringLiteral("ana"); }
    static QString password() { return QStringLiteral("segredo"); }

    // A session logged in as the shop's user (QVERIFY-friendly: null when it did not connect).
    std::unique_ptr<SessaoApi> connect();
    // The same for any shop: its ERP folder, company code and settings file.
    static std::unique_ptr<SessaoApi> connect(const QString &erpFolder, const QString &company,
                                              const QString &settingsFile);

    // A new document object with its header set as the desk sets it, and the lines added.
    static std::shared_ptr<DocumentoComercial>
    newDocument(SessaoApi &session, const QString &type, const QString &customer,
                const QVector<TestLine> &lines, const QDate &date = QDate(2024, 3, 15),
                const QString &series = QStringLiteral("A"));
    static void addLine(SessaoApi &session, DocumentoComercial &doc, const TestLine &line);
    // A stored document read into a new document object; null when it cannot be read.
    static std::shared_ptr<DocumentoComercial> stored(SessaoApi &session, const QString &type,
                                                      qint32 number,
                                                      const QString &series = QStringLiteral("A"),
                                                      int year = 2024);
    // A quote to C1 of a case's lines, all of A1, with the case's header discount and each
    // line's rate and kind, as the desk's editor sends them. A quote moves no stock and opens no
    // item, so any figure the money range holds is stored.
    static std::shared_ptr<DocumentoComercial> figuresDocument(SessaoApi &session,
                                                               const FigureCase &figures);
    // Stores a new document; its number, or 0 (with the failure printed) when it failed.
    static qint32 save(SessaoApi &session, DocumentoComercial &doc, int state = 1);
    static QString lastMessage(const SessaoApi &session);

    // Figures as the desk reads them.
    Currency stock(const QString &article);
    Currency stockValue(const QString &article);
    Currency warehouseStock(const QString &article, const QString &warehouse = QStringLiteral("1"));
    Currency customerOrders(const QString &article);
    Currency supplierOrders(const QString &article);
    Currency openAmount(const QString &customer);
    int count(const QString &sql, const QVariantList &parameters = {});
    // A money figure as an engine returns it (an aggregate comes back as a double on SQLite).
    static Currency moneyOf(const QVariant &value);
    QVariant value(const QString &sql, const QVariantList &parameters = {});

private:
    TestDatabase m_db;
    QString m_erpFolder;
    QString m_settingsFile;
};

Currency money(const char *text);
