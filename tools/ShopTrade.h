#pragma once
// A year of a generated shop's trade, day by day up to today: opening stock bought from the
// suppliers, counter sales, delivery and transport notes invoiced at the end of the month,
// direct invoices, quotes, reservations and work sheets of which some become sales, customer
// orders passed on to suppliers and sold when the goods arrive, stock replenished from the
// suppliers, returns, interest on late payments, a few documents annulled at the counter, and
// invoices paid as each customer pays. Documents go to a DocumentWriter; the trade keeps only
// what its decisions need (stock by warehouse, what is on order, what is waiting).

#include "tools/DocumentWriter.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class ShopCatalogue;
class ShopCustomers;
class ShopSuppliers;
class ShopRandom;

class ShopTrade
{
public:
    // The document type and series of each kind of document, as the shop's settings name them.
    struct Kinds
    {
        std::pair<QString, QString> invoice, cashSale, delivery, transport, workSheet, debitNote,
            creditNote, quote, cashCredit, supplierOrder, customerOrder, reservation, purchase;
    };

    struct Purchase
    {
        QDate date;
        Currency price;
        Currency quantity;
        qint32 supplier = 0;
    };

    ShopTrade(const ShopCatalogue &catalogue, const ShopCustomers &customers,
              const ShopSuppliers &suppliers, ShopRandom &random, DocumentWriter &writer,
              const Kinds &kinds, int paymentDays);

    // Runs the trade from firstDay to today, writing as near the given number of document lines
    // as whole documents allow (exactly that number unless the shop cannot sell at all).
    // progress(lines written) is called now and then.
    void run(const QDate &firstDay, const QDate &today, qint64 lines,
             const std::function<void(qint64)> &progress);

    qint64 lines() const { return m_lines; }
    qint64 documents() const { return m_documents; }
    // The last purchase of each article bought during the year.
    const QHash<qint32, Purchase> &lastPurchases() const { return m_purchases; }

private:
    struct Held
    {
        ChaveDocumento key;
        qint32 party = 0;
        QString plate;
        QVector<PlannedLine> lines;
    };
    struct Receipt
    {
        Held supplierOrder;
        std::optional<Held> customerOrder;
    };

    ChaveDocumento store(PlannedDocument &doc);
    qint64 room() const { return m_target - m_lines; }

    // What a customer of the counter does; the lines written (0 when it could not be done).
    qint64 counterSale();
    qint64 delivery(bool transport);
    qint64 invoice();
    qint64 quote();
    qint64 reservation();
    qint64 workSheet();
    qint64 customerOrder();
    qint64 creditNote();
    qint64 cashCredit();

    // What happens on its own each day.
    void opening();
    void receipts();
    void conversions();
    void invoiceDeliveries();
    void regularInvoices();
    void chargeInterest();
    void replenish();

    // Sales: lines of stocked articles that can be taken from a warehouse now.
    QVector<PlannedLine> saleLines(qint32 customer, int count);
    PlannedLine line(qint32 customer, qint32 article, int quantity) const;
    bool take(PlannedLine &line);
    void giveBack(const PlannedLine &line);
    qint32 stockedArticle();
    qint32 anyArticle();
    qint32 companyCustomer();
    qint32 personCustomer();
    QString plateOf(qint32 customer);
    bool settles(qint32 customer) const;
    QDate later(int days) const;
    PlannedDocument document(const std::pair<QString, QString> &kind, qint32 party) const;
    Currency purchasePrice(qint32 article) const;
    void convert(const Held &source, const std::pair<QString, QString> &kind, bool takesStock);
    void remember(QVector<Held> &list, const Held &held, int keep);

    const ShopCatalogue &m_catalogue;
    const ShopCustomers &m_customers;
    const ShopSuppliers &m_suppliers;
    ShopRandom &m_random;
    DocumentWriter &m_writer;
    Kinds m_kinds;
    int m_paymentDays;

    QDate m_today;
    QDate m_day;
    double m_yearShare = 0; // how far into the year m_day is, 0 to 1
    qint64 m_target = 0;
    qint64 m_lines = 0;
    qint64 m_documents = 0;

    QVector<int> m_stock1, m_stock2, m_onOrder;
    QVector<bool> m_reorder;
    QVector<qint32> m_reorderList;
    QMap<qint32, QVector<Held>> m_deliveries; // ordered: the same seed makes the same shop
    QMap<QDate, QVector<std::pair<Held, int>>> m_conversions; // the held document, its kind
    QMap<QDate, QVector<Receipt>> m_receipts;
    QHash<qint32, QVector<Held>> m_invoices;
    QVector<qint32> m_invoiced;
    QMap<qint32, QDate> m_unpaidSince; // the oldest invoice each customer has not paid
    QVector<Held> m_cashSales;
    QHash<qint32, Purchase> m_purchases;
};
