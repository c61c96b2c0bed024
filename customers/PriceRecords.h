#pragma once
// The one set of write rules for the desk's two price tables, the customers' price consultations
// (kvr_Precos_Clientes) and the suppliers' prices (kvr_Precos_Forn): every window that stores or
// removes a price goes through here, so two windows never follow two rules for one pair.
//
// Every operation runs inside the transaction that the writing window opened for its whole save
// and raises AppError when there is none: a failed save is then rolled back whole instead of
// leaving half its lines. Database errors (a value longer than its column included) reach the
// caller.

#include "platform/values/Currency.h"

#include <QString>

#include <optional>

class AcessoDados;

// A price consultation as its writer gives it. Data is always the moment of the write.
struct PriceConsultation
{
    QString Cliente;
    QString Artigo;
    Currency Preco;
    QString Obs;
    QString Utilizador;
    // Written only by the plain insert (the attendance record of a walk-in or known customer);
    // the other rules leave these columns as they are.
    QString Nif;
    QString Telefone;
    QString Movel;
    QString Matricula;
    std::optional<Currency> Quantidade;
};

// A supplier's price as its writer gives it. Data is always the moment of the write.
struct SupplierPrice
{
    QString Fornecedor;
    QString Artigo;
    Currency Preco;
    QString RefForn;
    QString Obs;
    // The document being edited when the price was taken; written only by the plain insert.
    struct Documento
    {
        QString TPDOC;
        qint32 NNumDoc = 0;
        QString Serie;
        qint16 Ano = 0;
    };
    std::optional<Documento> documento;
};

class PriceRecords
{
public:
    explicit PriceRecords(AcessoDados &bd) : m_bd(bd) {}

    enum class Table { Consultations, SupplierPrices };
    // The add-or-rewrite look-up of a pair (third party, article): the first row's Id_Preco.
    static QString lookupStatement(Table table);

    // Whether rewriting a supplier's price puts the codes as given into the row found (the price
    // entry window) or leaves the stored ones (the supplier price registration).
    enum class Codes { Rewritten, Kept };

    // Add-or-rewrite: the first row of the customer and article (the oldest) is rewritten and
    // keeps its Id_Preco; without one a row is added. The pair is locked first, so two desks
    // saving it at once add one row between them. Returns the row's Id_Preco.
    qint32 writeConsultation(const PriceConsultation &consulta);
    // Add-only-when-missing: a row of the customer and article is left as it is. True when a
    // row was added.
    bool addConsultationIfMissing(const PriceConsultation &consulta);
    // Plain insert of every column; returns the new Id_Preco.
    qint32 insertConsultation(const PriceConsultation &consulta);
    void removeConsultation(qint32 idPreco);

    // Add-or-rewrite of the supplier and article's price, as for consultations.
    qint32 writeSupplierPrice(const SupplierPrice &preco, Codes codes = Codes::Rewritten);
    // Plain insert, with the document key when given; returns the new Id_Preco.
    qint32 insertSupplierPrice(const SupplierPrice &preco);
    void removeSupplierPrice(qint32 idPreco);

private:
    void requireTransaction() const;
    // The Id_Preco of the first row of the pair, once the pair is locked; nothing when none.
    std::optional<qint32> lockAndFind(Table table, const QString &terceiro, const QString &artigo);
    qint32 insert(const QString &sql, const QVariantList &values);
    // A consultation with the columns that the add-or-rewrite rules set.
    qint32 addConsultation(const PriceConsultation &consulta);
    void remove(Table table, qint32 idPreco);

    AcessoDados &m_bd;
};
