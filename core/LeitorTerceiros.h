#pragma once
// What the customer and supplier readers share: a third party read by its code or by its tax
// number, with the name of its postal code, and the active ones for the pick list. Each reader
// names its table, its read and the routine names its error boxes show.

#include "core/LeitorErp.h"

class LeitorTerceiros : public LeitorErp
{
    Q_OBJECT
public:
    RecordsetPtr Ler(const QString &Codigo);
    RecordsetPtr LerNIF(const QString &Nif);
    RecordsetPtr Lista();

protected:
    struct Definicao
    {
        // The read of one third party, up to its condition on the alias c.
        QString ficha;
        // The table of the pick list.
        QString tabela;
        // The readers' name in the error boxes: "Clientes", "Fornecedores".
        QString nome;
    };

    LeitorTerceiros(QObject *parent, Definicao definicao);

private:
    Definicao m_definicao;
};
