// The value of a line and the totals of a sales document.

#include "sales/TotaisDocumento.h"

Currency TotaisDocumento::ValorLinha(Currency Qtd, Currency PUnitario, Currency Desconto,
                                     Currency DescontoCabecalho)
{
    const Currency bruto = Qtd * PUnitario.toDouble();
    const Currency liquido = bruto * (1.0 - Desconto.toDouble() / 100.0);
    return (liquido * (1.0 - DescontoCabecalho.toDouble() / 100.0)).rounded(2);
}

void TotaisDocumento::AdicionaLinha(Currency Qtd, Currency PUnit, Currency DComp, qint32 Tipo,
                                    double TaxaIva)
{
    const Currency bruto = Qtd * PUnit.toDouble();
    if (Tipo == 1)
        m_mercadoria += bruto.rounded(2);
    else
        m_outros += bruto.rounded(2);

    const Currency descontoLinha = bruto * DComp.toDouble() / 100.0;
    m_descontoLinhas += descontoLinha;

    const Currency descontoCabecalho =
        (bruto - descontoLinha) * m_descontoCabecalho.toDouble() / 100.0;
    m_somaDescontoCabecalho += descontoCabecalho;

    const Currency base = (bruto - descontoLinha - descontoCabecalho).rounded(2);
    m_iva += base * TaxaIva / 100.0;
}

void TotaisDocumento::Fecha()
{
    m_descontoLinhas = m_descontoLinhas.rounded(2);
    m_somaDescontoCabecalho = m_somaDescontoCabecalho.rounded(2);
    m_iva = m_iva.rounded(2);
    m_total = m_mercadoria + m_outros - m_somaDescontoCabecalho - m_descontoLinhas + m_iva;
}
