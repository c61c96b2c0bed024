#pragma once
// What a document type is and does: how its documents are classed for the desk's queries and
// what storing one does to stock, orders and open items. Held in the type's TPDOC row, so that a
// shop's own type codes (named in the desk's settings) carry their rule with them.

#include <QString>
#include <QStringList>

#include <optional>

class AcessoDados;

struct DocumentTypeRule
{
    QString code;
    QString description;
    QStringList models; // EMISSAO1..4 as stored (empty where null)
    int area = 4;       // AREAG: 4 sales and purchases, 0 workshop and reservations
    int entity = 2;     // ENTIDADE: 2 customers, 1 suppliers
    int operation = 2;  // TPOPER: 2 sale, 1 purchase
    int accounting = 0; // NATCONTA: 1 posts to the accounts
    int kind = 0;       // TPFSTC: 2 a sale, 1 a purchase, 0 neither, for the history queries
    int sign = 0;       // SINALCT: 1 counts as a sale price, -1 a credit, 0 neither
    int stock = 0;      // MOVSTOCK: -1 goods leave, 1 goods come in, 0 no stock movement
    int stockValue = 0; // CUSTOENT (goods in): 0 at the average cost, 1 at the line's value
    int orders = 0;     // MOVENC: 1 quantities ordered by customers, 2 ordered from suppliers
    int openItem = 0;   // MOVPEND: the DEBCRED of its open item, 1 debit, 2 credit; 0 none
    bool settledAtOnce = false;            // LIQIMED: paid when issued (cash)
    std::optional<int> certificationClass; // TPDSAFT; null counts as certified

    bool isCertified() const;

    // The rule of a type by its code (without regard to case); empty when there is no such type.
    static std::optional<DocumentTypeRule> load(AcessoDados &db, const QString &code);
};
