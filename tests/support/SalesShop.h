#pragma once
// A small shop for the tests of the windows that work on ERP documents (the sales editor, the
// purchase needs): the shop's full schema on the run's engine, a settings file naming it (the
// desk's FicheiroConfig) with the ERP's folder beside it, the desk's database object, an ERP user,
// two operators, a few articles with stock and prices, customers, suppliers and a price
// consultation. Tests add what their cases need through the helpers below.

#include "TestDatabase.h"
#include "tests/erp/ErpShop.h"

#include "erp/SessaoApi.h"
#include "platform/values/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

class DialogScript;

class SalesShop
{
public:
    // The shop below; FicheiroConfig names its settings file, bdGlobal is its database and
    // rsParametros its settings row 1 (makeCurrent gives them back to it after another shop took
    // them, reading the row anew); the three are cleared when it goes while they are its own.
    //
    // Articles, warehouse "1":
    //   A1 "Filtro de óleo"          stock article, VAT slot 1, price 10, bought at 5, stock 10
    //   B2 "Pastilhas de travão"     stock article, VAT slot 1, price 25.50, bought at 15, stock 4,
    //                                associated article A1
    //   C3 "Correia de distribuição" stock article, VAT slot 2, price 40, bought at 7, no stock row
    //   S1 "Mão de obra"             service (ArtouDes 1), VAT slot 1, price 30
    // Customers: C1 "Oficina Silva" (VAT regime 1, market 1, tax number 501234567, seller 1,
    // discount 10+5, postal code 4000-001), C2 "João Costa" (regime 4, market 2, no tax number),
    // C3 "Auto Cortado" (credit cut). Suppliers: F1 "Distribuidora Norte" (active), F2 "Peças
    // Velhas" (inactive). A consultation of C1 for A1 at 9.50.
    // ERP user user() / password(); operators "admin" (level 2) and "balcao" (level 0), both
    // with the password operatorPassword().
    SalesShop();
    ~SalesShop();
    SalesShop(const SalesShop &) = delete;
    SalesShop &operator=(const SalesShop &) = delete;

    void makeCurrent();

    AcessoDados &db() { return m_db.db(); }
    const TestDatabase &database() const { return m_db; }
    QString settingsFile() const { return m_settingsFile; }
    static QString user() { return ErpShop::user(); }
    static QString password() { return ErpShop::password(); }
    static QString operatorPassword() { return QStringLiteral("Balcao1"); }

    struct Article
    {
        QString code{};
        QString name{};
        int vatSlot = 1;
        Currency price{};        // PVPSIVA; PVALSIVA and PVP3_SEM_IVA one and two less
        Currency lastPurchase{}; // ULTPRCOM, and UltPrCli of the stock row
        // The stock row of warehouse "1" (and STDISP); none when empty.
        std::optional<Currency> stock{};
        int nonStock = 0; // ArtouDes
        QString associated{};
    };
    void addArticle(const Article &article);

    struct Customer
    {
        QString code{};
        QString name{};
        QString vatRegime = QStringLiteral("1");
        QString taxNumber{};
        QString seller{};
        QString discount{}; // DESCCOMP, a cascading text
        QString postalCode{};
        int creditType = 0; // TPCRED: 2 unlimited, 3 cut
    };
    void addCustomer(const Customer &customer);
    // An equivalent code of the article, stored through the equivalence library as the
    // equivalence card stores it.
    void addEquivalent(const QString &article, const QString &equivalent);
    void addSupplier(const QString &code, const QString &name, bool active = true);
    // A price consultation of the customer for the article; its Id_Preco.
    qint32 addConsultation(const QString &customer, const QString &article, Currency price,
                           const QDateTime &when);
    // One settings column of row 1 of kvr_Parametros (a column name: letters only); the value it
    // held before.
    QVariant setSetting(const QString &column, const QVariant &value);
    // A settings column changed for one test, and put back when the test ends however it ends.
    class Setting
    {
    public:
        Setting(SalesShop &shop, QString column, const QVariant &value)
            : m_shop(shop), m_column(std::move(column)),
              m_before(m_shop.setSetting(m_column, value))
        {
        }
        ~Setting() { m_shop.setSetting(m_column, m_before); }
        Setting(const Setting &) = delete;
        Setting &operator=(const Setting &) = delete;

    private:
        SalesShop &m_shop;
        QString m_column;
        QVariant m_before;
    };

    // A session logged in as the shop's ERP user; null (with a warning) when it did not connect.
    std::unique_ptr<SessaoApi> connect();
    // Stores a new document through the ERP as the desk stores one; its number, or 0 when the
    // ERP refused it (the reason is printed).
    qint32 storeDocument(const QString &type, const QString &customer,
                         const QVector<TestLine> &lines, const QDate &date,
                         const QString &series = QStringLiteral("A"));

    // Queues the answer to the ERP login prompt of the window under test: the shop's user and
    // password confirmed, or the prompt cancelled.
    static void answerLogin(DialogScript &dialogs);
    static void cancelLogin(DialogScript &dialogs);
    // The prompt confirmed with another code or password, as for a login that must fail.
    static void answerLogin(DialogScript &dialogs, const QString &code, const QString &password);

private:
    TestDatabase m_db;
    QString m_settingsFile;
};
