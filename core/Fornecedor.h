#pragma once
// Reads ERP suppliers by code or tax number, and the active suppliers for the pick list.

#include "core/LeitorErp.h"

class Fornecedor : public LeitorErp
{
    Q_OBJECT
public:
    using LeitorErp::LeitorErp;

    RecordsetPtr Ler(const QString &Codigo);
    RecordsetPtr LerNIF(const QString &Nif);
    RecordsetPtr Lista();
};
