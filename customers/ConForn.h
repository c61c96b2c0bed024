#pragma once
// The supplier prices of one article of the last six months, for the sales editor's supplier
// panel, each marked "D" when it was taken while the given document was being edited.

#include "platform/data/Recordset.h"

#include <QString>

class AcessoDados;

class ConForn
{
public:
    AcessoDados *bd = nullptr;

    // Columns I, Id_Preco, Cod. Fornecedor, Nome Fornecedor, Artigo, Data, Observações,
    // Ref. Fornecedor, Preco; newest first, then cheapest. Numero is the document number as
    // typed (0 when it is not a number). A database error reaches the caller.
    RecordsetPtr ConsultaPorArtigo_Get(const QString &sCodigoArtigo, const QString &TpDoc,
                                       const QString &Serie, qint16 Ano, const QString &Numero);
};
