#pragma once
// A document line object ("SageApiNextPlus.DocumentosGcLin"): plain values by member name, as the
// desk sets them on a new or changed line and reads them after a document is read.

#include "erp/ErpObject.h"

#include <QVariant>

class DocumentosGcLin : public ErpObject
{
public:
    QString progId() const override { return QString::fromLatin1(ProgIdDocumentosGcLin); }

    QVariant TipoDeLinha; // 1 goods, 2 other, 4 text
    QVariant Artigo;
    QVariant Armazem;
    QVariant Descricao;
    QVariant Quantidade;
    QVariant QuantidadeOrigem;
    QVariant Unidade;
    QVariant PrecoUnitario;
    QVariant PrecoUnitarioIntroduzido;
    QVariant taxaIva;
    QVariant IvaLinhas;
    QVariant tipoiva;
    QVariant Desconto;     // cascading discount text, "10+5"
    QVariant TaxaDesconto; // the discount as one percentage
    QVariant OrDoc;
    QVariant Orano;
    QVariant OrNum;
    QVariant Orserie;
    QVariant LinhaOriginal;
    QVariant NumeroDaLinha; // given by AdicionaLinha
    // Read: computed by the ERP, and the key of the document the line belongs to.
    QVariant Valor;
    QVariant TipoDocumento;
    QVariant Ano;
    QVariant NumeroDocumento;
    QVariant Serie;
    QVariant DataMvStock;
};
