#pragma once
// What a stored document does beyond its own rows, by its type's rule: stock by warehouse and in
// total (quantity and value), the quantities on customer and supplier orders, its open item, and
// the converted mark of the documents its lines were taken from. Everything applied is recorded
// (in the lines and the open item) so that it can be undone exactly.

#include "erp/DocumentData.h"
#include "erp/DocumentTypeRule.h"

#include <QMap>
#include <QSet>
#include <QStringList>

class AcessoDados;

// One object serves one transaction: it remembers the article locks the transaction holds.
class DocumentEffects
{
public:
    explicit DocumentEffects(AcessoDados &db) : m_db(db) {}

    // Takes the row locks of the articles an operation will change, all at once and in one
    // order; an article this object locked already is not locked again. Runs inside the
    // caller's transaction.
    void lockArticles(QStringList codes);

    // Works out what each line does under the rule, applies it and records it in the line.
    // Runs inside the caller's transaction.
    void applyLines(QVector<LineData> &lines, const DocumentTypeRule &rule);
    // Undoes what the lines recorded.
    void reverseLines(const QVector<LineData> &lines);

    // The document's open item (receivable or credit), when its type has one and its total is
    // not zero; due after the given days.
    void addOpenItem(const HeaderData &h, const DocumentTypeRule &rule, int paymentDays);
    void removeOpenItems(const ChaveDocumento &key);

    // A document stays marked converted while a live document holds lines taken from it; while
    // converted, the quantities it put on order no longer count (its order was served).
    void refreshConversions(const QVector<ChaveDocumento> &sources);

private:
    struct Delta
    {
        Currency stock, value, customerOrders, supplierOrders;
    };
    // Adds the deltas to the articles (and the stock to the warehouses), one row at a time in
    // key order, so that sessions touching the same articles never wait on each other in a
    // circle.
    void write(const QMap<QString, Delta> &byArticle,
               const QMap<std::pair<QString, QString>, Currency> &byWarehouse);
    // True when the line's origin line, in a live document, already moved the goods this way.
    bool originMovedStock(const LineData &line, Currency direction);

    AcessoDados &m_db;
    // Case-folded codes of the articles locked in this transaction.
    QSet<QString> m_locked;
};
