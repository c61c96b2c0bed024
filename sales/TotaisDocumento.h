#pragma once
// The arithmetic of a sales document as the editor shows it: the value of one line, and the
// totals of the lines (merchandise, other lines, line discounts, header discount, VAT and the
// document's total). The figures are those of the one rule the ERP stores and prints by
// (platform/values/DocumentFigures): every term money of four decimals, the figures shown rounded
// to cents, halves to even, and each figure reconciling with the others.

#include "platform/values/Currency.h"
#include "platform/values/DocumentFigures.h"

class TotaisDocumento
{
public:
    // Discounts in percent: d the line's own, h the header's.
    // (1 - h/100) x ((1 - d/100) x q x p), rounded to cents.
    static Currency ValorLinha(Currency Qtd, Currency PUnitario, Currency Desconto,
                               Currency DescontoCabecalho);

    explicit TotaisDocumento(Currency DescontoCabecalho) : m_descontoCabecalho(DescontoCabecalho) {}

    // One row of the lines: q x p goes to the merchandise when Tipo is 1 and to the other lines
    // otherwise; its line discount DComp and the header discount come off, and its value counts
    // in the base of the row's VAT rate (percent; 0 for a row without a rate).
    void AdicionaLinha(Currency Qtd, Currency PUnit, Currency DComp, qint32 Tipo, double TaxaIva);
    // After the last row: the discounts, the VAT of each rate and the total.
    void Fecha();

    Currency Mercadoria() const { return m_mercadoria; }
    Currency Outros() const { return m_outros; }
    Currency DescontoLinhas() const { return m_descontoLinhas; }
    Currency DescontoCabecalho() const { return m_somaDescontoCabecalho; }
    Currency Iva() const { return m_iva; }
    Currency Total() const { return m_total; }

private:
    Currency m_descontoCabecalho;
    QVector<TotalsLine> m_linhas;
    Currency m_mercadoria;
    Currency m_outros;
    Currency m_descontoLinhas;
    Currency m_somaDescontoCabecalho;
    Currency m_iva;
    Currency m_total;
};
