#pragma once
// What the counter asks about one third party: the customer's sales documents, work orders and
// reservations, the pending items, the lines of one document, and the price consultations or
// supplier prices of the desk's own tables. Each reader runs its query anew and returns a new
// recordset with an exact row count; the lists that grow with the shop (the document lists, a
// supplier's prices) hold their first page and read the rest as it is used. On a database error
// a reader shows the standard error box and returns no recordset.

#include "platform/data/Recordset.h"

#include <QString>
#include <QVariant>

class AcessoDados;

class Consultas
{
public:
    AcessoDados *bd = nullptr;
    // The third party's kind as the ERP writes it in TPTERC: 1 supplier, 2 customer. Only the
    // pending items read it.
    qint16 iTipoTerceiro = 0;
    QString sCodigoTerceiro;
    // The document whose lines LerDocumentoDetalhe reads.
    QString sTpDoc;
    QString sSerie;
    qint16 iAno = 0;
    qint32 lNumero = 0;

    RecordsetPtr LerReservas();
    RecordsetPtr LerPendentes();
    RecordsetPtr LerDocumentosCliente();
    RecordsetPtr LerFolhasObra();
    RecordsetPtr LerDocumentoDetalhe();
    // The consultations of the current calendar month and the six before it (later dates too).
    RecordsetPtr LerPrecosCliente();
    RecordsetPtr LerPrecosFornecedor();
    // Kept for the callers that name them; they do nothing.
    RecordsetPtr PrecoTerceiro(const QVariant &, const QVariant &) { return nullptr; }
    void PrecoTerceiros_put(const QVariant &) {}

private:
    RecordsetPtr ler(const QString &sql, const QVariantList &parametros, const QString &local);
    // The rows of sql a page at a time, by pagina (sql in its total order, limit and offset).
    RecordsetPtr lerPaginas(const QString &sql, const QString &pagina,
                            const QVariantList &parametros, const QString &local);
    RecordsetPtr lerDocumentos(const QString &condicao, const QString &local);
};
