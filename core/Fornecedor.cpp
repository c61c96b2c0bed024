#include "core/Fornecedor.h"


namespace {
const QString Ficha = QStringLiteral(
    "SELECT c.CODIGO, c.NOME, c.MORADA, c.LOCAL, c.CDPOSTAL, cp.DESCR, c.NCONTRIB "
    "FROM FORNEC c LEFT JOIN CODPOST cp ON c.CDPOSTAL = cp.COD ");
}

RecordsetPtr Fornecedor::Ler(const QString &Codigo)
{
    return ler(Ficha + QStringLiteral("WHERE c.CODIGO = ?"), {Codigo}, QStringLiteral("Na função Ler Fornecedores"));
}

RecordsetPtr Fornecedor::LerNIF(const QString &Nif)
{
    return ler(Ficha + QStringLiteral("WHERE c.NCONTRIB = ?"), {Nif},
               QStringLiteral("Na função Ler Fornecedores/NIF"));
}

RecordsetPtr Fornecedor::Lista()
{
    return lista(QStringLiteral(
            "SELECT CODIGO AS \"Código\", NOME AS \"Nome\", NCONTRIB AS \"Contribuinte\" "
            "FROM FORNEC WHERE CODIGO > '' AND INACTIVO = 0"),
        QStringLiteral("Na função Lista de Fornecedores"));
}
