// The editor's line value and totals, taken from the one rule of a document's figures.

#include "sales/TotaisDocumento.h"

#include "platform/values/DocumentFigures.h"

Currency TotaisDocumento::ValorLinha(Currency Qtd, Currency PUnitario, Currency Desconto,
                                     Currency DescontoCabecalho)
{
    return lineValue(Qtd, PUnitario, Desconto, DescontoCabecalho);
}

void TotaisDocumento::AdicionaLinha(Currency Qtd, Currency PUnit, Currency DComp, qint32 Tipo,
                                    double TaxaIva)
{
    // Rows are only stored here; no total changes until Fecha.
    m_linhas << TotalsLine{Qtd, PUnit, DComp, TaxaIva, Tipo == 1};
}

void TotaisDocumento::Fecha()
{
    // Computes from every stored row and assigns the results, so a second call replaces the
    // figures instead of adding to them.
    const DocumentTotals t = DocumentTotals::compute(m_linhas, m_descontoCabecalho);
    m_mercadoria = t.merchandise;
    m_outros = t.other;
    m_descontoLinhas = t.lineDiscounts;
    m_somaDescontoCabecalho = t.headerDiscount;
    m_iva = t.vat;
    m_total = t.total;
}
