#pragma once
// Turning ticked purchase needs into supplier orders: one ERP supplier order per supplier, its
// lines in the order of the needs, created through the window's ERP connection; and the
// proposal each need with a quantity leaves in the purchase help afterwards.

#include "erp/ChaveDocumento.h"
#include "platform/data/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class AcessoDados;
class SessaoApi;

// A need as the review lists it, with the operator's edits and tick.
struct NeedLine
{
    QString artigo;
    QString refArt;
    QVariant qtd;
    QString fornec;
    QVariant prUnit;
    bool ticked = false;
    qint32 id = 0;
};

// The document type, series, sector and warehouse of supplier orders.
struct SupplierOrderSettings
{
    QString tpDoc;
    QString serie;
    QString sector;
    QString armazem;

    // From the shop's settings record (TpDocENF, SerieENF, Sector, Armazem).
    static SupplierOrderSettings from(const RecordsetPtr &parametros);
};

class SupplierOrdering
{
public:
    // One supplier's order: created or refused (with the ERP's reason), and its needs.
    struct Outcome
    {
        bool created = false;
        QString message;
        QVector<qint32> ids;
    };

    SupplierOrdering(SessaoApi &sessao, SupplierOrderSettings settings);

    // Ticked, with a quantity other than zero (negative ones too) and a supplier.
    static bool qualifies(const NeedLine &line);
    // The suppliers of the qualifying lines, each once, in the order of its first line. Codes
    // are told apart exactly, letter case included.
    static QStringList suppliers(const QVector<NeedLine> &lines);

    // Creates the order of the supplier from its qualifying lines, dated today. The key of the
    // new order goes into chave.
    Outcome order(const QString &fornecedor, const QVector<NeedLine> &lines, ChaveDocumento &chave);

    // Leaves in the purchase help the supplier, reference and price of every line with an
    // article and a quantity other than zero, ticked or not, in one transaction on bd.
    static void recordProposals(AcessoDados &bd, const QVector<NeedLine> &lines);

private:
    SessaoApi &m_sessao;
    SupplierOrderSettings m_settings;
};
