#pragma once
// Reads ERP suppliers by code or tax number, and the active suppliers for the pick list.

#include "core/LeitorTerceiros.h"

class Fornecedor : public LeitorTerceiros
{
    Q_OBJECT
public:
    explicit Fornecedor(QObject *parent = nullptr);
};
