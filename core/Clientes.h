#pragma once
// Reads ERP customers by code or tax number, and the active customers for the pick list.

#include "core/LeitorErp.h"

class Clientes : public LeitorErp
{
    Q_OBJECT
public:
    using LeitorErp::LeitorErp;

    RecordsetPtr Ler(const QString &Codigo);
    RecordsetPtr LerNIF(const QString &Nif);
    RecordsetPtr Lista();
};
