#pragma once
// The large shop's documents, written straight into the ERP's tables many rows at a time,
// because storing millions of lines one transaction each through the ERP would take hours. It
// applies the ERP's own rule table (each type's TPDOC row, as DocumentTypeRule reads it) exactly
// as the document engine does: numbering per type, series and year; classification; line values
// and totals (DocumentFigures); stock, stock value at the average cost and ordered quantities with
// the effects recorded on each line; open items after the shop's payment days; conversions marked
// on the documents taken from; one-off addresses. A document annulled keeps its rows with its
// effects undone, and a paid one loses its open item, as through the ERP; the headers' triggers
// count the customers' plates as they do for the ERP. The tests hold the two writers to the same
// tables.

#include "tools/DocumentTypeRules.h"
#include "tools/DocumentWriter.h"

#include <QHash>
#include <QSet>

#include <memory>

class AcessoDados;
class LoadTransaction;
class RowInserter;
class ShopCatalogue;
class ShopCustomers;
class ShopSuppliers;

class BulkDocumentWriter : public DocumentWriter
{
public:
    // user: the ERP user the documents are recorded as created by.
    BulkDocumentWriter(AcessoDados &db, LoadTransaction &transaction, const QString &user,
                       const ShopCatalogue &catalogue, const ShopCustomers &customers,
                       const ShopSuppliers &suppliers);
    ~BulkDocumentWriter() override;

    ChaveDocumento store(const PlannedDocument &document) override;
    // The figures kept in memory go to the articles, warehouses and numbering; the documents'
    // converted marks and one-off addresses are written.
    void finish() override;

private:
    struct Figures
    {
        Currency stock, value, customerOrders, supplierOrders;
        bool changed = false;
    };
    struct LineEffect
    {
        qint32 article = 0;
        Currency stock, value, customerOrders, supplierOrders;
    };

    double vatRate(const QString &regime, int slot) const;
    static QString keyOf(const ChaveDocumento &key);

    AcessoDados &m_db;
    LoadTransaction &m_transaction;
    QString m_user;
    const ShopCatalogue &m_catalogue;
    const ShopCustomers &m_customers;
    const ShopSuppliers &m_suppliers;
    DocumentTypeRules m_rules;
    QHash<QString, QVector<double>> m_vatRates;
    int m_paymentDays = 0;
    QString m_defaultWarehouse;

    std::unique_ptr<RowInserter> m_headers, m_lines, m_openItems;
    QHash<QString, qint32> m_numbers; // the last number per type, series and year
    QHash<QString, ChaveDocumento> m_numbering;
    QVector<Figures> m_figures; // by article
    QHash<std::pair<qint32, QString>, Currency> m_warehouses;
    // The line effects of the live documents others may be taken from, until they are.
    QHash<QString, QVector<LineEffect>> m_sources;
    QSet<QString> m_converted;
    QVector<ChaveDocumento> m_convertedKeys;
};
