#pragma once
// Reads ERP customers by code or tax number, and the active customers for the pick list.

#include "core/LeitorTerceiros.h"

class Clientes : public LeitorTerceiros
{
    Q_OBJECT
public:
    explicit Clientes(QObject *parent = nullptr);
};
