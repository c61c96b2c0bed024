// The sales editor's side panels: the current line's article figures, its last sales and
// purchases and its supplier prices.

#include "sales/VendasDinheiro.h"

void VendasDinheiro::MostraInfoArtigo(const QString &, const QString &)
{
}

void VendasDinheiro::UltimasVendasCompras(const QString &, qint16, qint16)
{
}

void VendasDinheiro::ConsultaFonecedores_Mostra(const QString &)
{
}
