// The supplier reader: the supplier's address and tax number, with its postal code's name.

#include "core/Fornecedor.h"

Fornecedor::Fornecedor(QObject *parent)
    : LeitorTerceiros(
          parent, {QStringLiteral(
                       R"(SELECT c.CODIGO, c.NOME, c.MORADA, c.LOCAL, c.CDPOSTAL, cp.DESCR, )"
                       R"(c.NCONTRIB FROM FORNEC c LEFT JOIN CODPOST cp ON c.CDPOSTAL = cp.COD)"),
                   QStringLiteral("FORNEC"), QStringLiteral("Fornecedores")})
{
}
