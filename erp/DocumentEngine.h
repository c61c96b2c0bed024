#pragma once
// The ERP's document engine: checks, numbers and stores commercial documents, writes them back,
// finalises, annuls and removes them, each as one all-or-nothing transaction with every effect
// the document's type has. Refusals and database errors raise AppError with the reason; when one
// is raised nothing of the operation remains in the database.

#include "erp/DocumentData.h"
#include "erp/DocumentTypeRule.h"

#include <optional>

class AcessoDados;

struct ThirdPartyInfo
{
    QString code;
    QString name;
    QString taxNumber;
    QString seller;
    QString vatRegime;
    int priceType = 0;
};

struct ArticleInfo
{
    QString code;
    QString name;
    QString unit;
    int vatSlot = 0;
    Currency prices[3]; // sale prices 1 to 3 without VAT
};

class DocumentEngine
{
public:
    DocumentEngine(AcessoDados &db, QString user) : m_db(db), m_user(std::move(user)) {}

    // Stores a new document. The documents in removals (removals the session put off until
    // this save) are removed in the same transaction; when one of them has the new document's
    // type, series and year, the new document takes its number, so rewriting a document leaves
    // no gap in its series. Returns the document as stored (key, values, totals).
    DocumentData saveNew(DocumentData doc, const QVector<ChaveDocumento> &removals, bool finalised);
    // Writes a stored document back: the header members the desk may change, and its lines as
    // given; its effects are undone and done again from the new lines. Finalised in the same
    // transaction when asked.
    DocumentData writeBack(const DocumentData &doc, bool finalise);
    void finalise(const ChaveDocumento &key);
    void annul(const ChaveDocumento &key);
    std::optional<DocumentData> load(const ChaveDocumento &key);
    // Raises when the stored document may not be removed (missing, annulled or converted).
    void checkRemovable(const ChaveDocumento &key);

    // What documents and lines are filled from.
    std::optional<DocumentTypeRule> rule(const QString &type);
    std::optional<ThirdPartyInfo> thirdParty(int entity, const QString &code);
    std::optional<ArticleInfo> article(const QString &code);
    // The rate of a VAT slot (1 to 4) in a VAT regime; 0 for slot 0 or an unknown regime.
    double vatRate(const QString &regime, int slot);
    QString defaultWarehouse();

private:
    // Checks the document and fills what the ERP decides: classification, line numbers, values,
    // totals, defaults. Raises AppError with the reason for a refusal.
    void prepare(DocumentData &doc, const DocumentTypeRule &rule);
    // The days after which a document's open item falls due.
    int paymentDays();
    // Undoes a stored document's effects and deletes its rows.
    void removeStored(const DocumentData &stored);
    static QVector<ChaveDocumento> sourcesOf(const QVector<LineData> &lines);

    AcessoDados &m_db;
    QString m_user;
};
