#pragma once
// Documents, and the customers that own them, found by a piece of a vehicle plate (often all a
// customer remembers). The text is found as typed anywhere in the plate or the trailer plate; an
// empty text finds every document with a plate. Reads through bdGlobal, from the table of the
// customers' plates where the shop keeps it; the lists can be long (an empty text lists every
// plate), so their rows are read only as the grid reaches them.

#include "erp/DocumentPlates.h"
#include "platform/data/Recordset.h"

#include <QString>

class cl_Matriculas
{
public:
    // The customer's sales documents, work orders and reservations with the plate: document
    // lists. A database error reaches the caller.
    RecordsetPtr ListaFolhasObra(const QString &Matricula);
    RecordsetPtr ListaReservas(const QString &Matricula);
    RecordsetPtr ListaFac(const QString &Matricula);
    // Each customer with a live document of the plate, once, by code: columns Cliente and Nome.
    // On a database error it shows the standard error box and returns no recordset.
    RecordsetPtr PesquisaMatricula(const QString &Matricula);

    // Only kept for the caller.
    qint16 QuantosClientes = 0;

private:
    static RecordsetPtr lista(const DocumentPlates::Kind &kind, const QString &Matricula);
};
