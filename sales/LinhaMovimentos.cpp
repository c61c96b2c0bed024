// One row of the sales editor's lines grid, its cells read and written by column key.

#include "sales/LinhaMovimentos.h"

#include "platform/ui/DataGrid.h"
#include "platform/values/ValueConversions.h"

int LinhaMovimentos::indice(ColunasMovimentos::Coluna c)
{
    // Mov, key 1, is column 0 of the store; Qtd, key 4, is column 3; the last key, ArtDes, is 26
    // and gives 25.
    return int(c) - 1;
}

QVariant LinhaMovimentos::valor(ColunasMovimentos::Coluna c) const
{
    return m_grelha.value(m_linha, indice(c));
}

QString LinhaMovimentos::texto(ColunasMovimentos::Coluna c) const
{
    return Mod_Tools::ValorTexto(valor(c));
}

Currency LinhaMovimentos::moeda(ColunasMovimentos::Coluna c) const
{
    return Mod_Tools::ValorMoeda(valor(c));
}

qint32 LinhaMovimentos::inteiro(ColunasMovimentos::Coluna c) const
{
    return Mod_Tools::ValorLong(valor(c));
}

void LinhaMovimentos::poe(ColunasMovimentos::Coluna c, const QVariant &valor)
{
    // Only the column is shifted: the row already counts from 0.
    m_grelha.setValue(m_linha, indice(c), valor);
}

void LinhaMovimentos::poeMoeda(ColunasMovimentos::Coluna c, Currency valor)
{
    // The variant carries the Currency itself, not a double or a text, and goes through poe like
    // other writes.
    poe(c, QVariant::fromValue(valor));
}

QVariant LinhaMovimentos::valorGuardado(ColunasMovimentos::Coluna c) const
{
    // The grid holds the saved value, not this object, so another LinhaMovimentos on the same row
    // finds it too.
    return m_grelha.savedValue(m_linha, indice(c));
}

void LinhaMovimentos::guardaValor(ColunasMovimentos::Coluna c, const QVariant &valor)
{
    m_grelha.setSavedValue(m_linha, indice(c), valor);
}
