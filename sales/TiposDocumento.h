#pragma once
// The sales editor's ten document types: the ERP type code and series of each kind of document
// as settings row 1 names them, whether the kind runs the customer's credit check, and the origin
// of its series, which decides whether documents may be typed in it at the desk.

#include "platform/data/Recordset.h"

#include <QString>
#include <QStringList>

#include <array>

class AcessoDados;

struct TipoDocumento
{
    QString Codigo;
    QString Serie;
    bool ControlaCredito = false;
    // OrigemSerie: 0 no series check, 1 internal series, 2 recovery series (the operator is
    // asked), 3 external series (refused).
    qint16 OrigemSerie = 0;
};

class TiposDocumento
{
public:
    static constexpr int Entradas = 10;
    // The entry shown first in a new document: the debit note.
    static constexpr int EntradaNova = 6;

    // Entries count from 1: list position p of the type list is entry p + 1. Any other index
    // gives an empty entry (no type), as an empty list selection does.
    const TipoDocumento &operator[](int indice) const;

    // The ten type and series columns of the settings row with the fixed credit-control flags;
    // every series origin back to 0. Errors (a missing column, no current row) reach the caller.
    void LerParametros(const Recordset &rs);
    // The series origin of entries 1 to 9; entry 10 keeps 0. Errors reach the caller, a type
    // code without its ERP row included.
    void CalculaOrigens(AcessoDados &bd);
    // The series origin of one type and series: a certified type (TPDSAFT none of 0, 14, 21, 99,
    // or none at all) with an ERP series row of Origem 2 gives 2, of any other Origem but 1 gives
    // 3; Origem 1 gives 1 whatever the type; no series row, or an uncertified type, gives 0.
    static qint16 OrigemSerie(AcessoDados &bd, const QString &Tipo, const QString &Serie);

    // The ten type codes in entry order, as the type list shows them.
    QStringList Codigos() const;

private:
    std::array<TipoDocumento, Entradas + 1> m_entradas; // entry 0 stays empty
};
