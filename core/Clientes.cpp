// The customer reader: the whole customer row and its postal code's.

#include "core/Clientes.h"

Clientes::Clientes(QObject *parent)
    : LeitorTerceiros(parent, {QStringLiteral(R"(SELECT c.*, cp.* FROM CLIENTES c )"
                                              R"(LEFT JOIN CODPOST cp ON c.CDPOSTAL = cp.COD)"),
                               QStringLiteral("CLIENTES"), QStringLiteral("Clientes")})
{
}
