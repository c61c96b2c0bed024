#pragma once
// One row of the sales editor's lines grid, its cells read and written by column key. The keys
// count columns from 1, as the grid's events do, and the value store counts them from 0: this is
// the one place where a key becomes a column of the store, so no handler counts columns itself.

#include "sales/ColunasMovimentos.h"

#include "platform/values/Currency.h"

#include <QString>
#include <QVariant>

class DataGrid;

class LinhaMovimentos
{
public:
    // Row Linha (from 0) of the lines grid.
    LinhaMovimentos(DataGrid &Movimentos, int Linha) : m_grelha(Movimentos), m_linha(Linha) {}

    // The value store's column of a key.
    static int indice(ColunasMovimentos::Coluna c);

    // The cell as it is held.
    QVariant valor(ColunasMovimentos::Coluna c) const;
    // The cell as the editor reads it: an empty cell is the empty text, or 0.
    QString texto(ColunasMovimentos::Coluna c) const;
    Currency moeda(ColunasMovimentos::Coluna c) const;
    qint32 inteiro(ColunasMovimentos::Coluna c) const;

    // A value too long for its column is refused whole, with an error; money is held as money.
    void poe(ColunasMovimentos::Coluna c, const QVariant &valor);
    void poeMoeda(ColunasMovimentos::Coluna c, Currency valor);

    // What the cell held when its current edit started, as the editor kept it.
    QVariant valorGuardado(ColunasMovimentos::Coluna c) const;
    void guardaValor(ColunasMovimentos::Coluna c, const QVariant &valor);

private:
    DataGrid &m_grelha;
    int m_linha;
};
