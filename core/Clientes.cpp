#include "core/Clientes.h"


namespace {
const QString Ficha = QStringLiteral("SELECT c.*, cp.* FROM CLIENTES c LEFT JOIN CODPOST cp ON c.CDPOSTAL = cp.COD ");
}

RecordsetPtr Clientes::Ler(const QString &Codigo)
{
    return ler(Ficha + QStringLiteral("WHERE c.CODIGO = ?"), {Codigo}, QStringLiteral("Na função Ler Clientes"));
}

RecordsetPtr Clientes::LerNIF(const QString &Nif)
{
    return ler(Ficha + QStringLiteral("WHERE c.NCONTRIB = ?"), {Nif}, QStringLiteral("Na função Ler Clientes/NIF"));
}

RecordsetPtr Clientes::Lista()
{
    return lista(QStringLiteral(
            "SELECT CODIGO AS \"Código\", NOME AS \"Nome\", NCONTRIB AS \"Contribuinte\" "
            "FROM CLIENTES WHERE CODIGO > '' AND INACTIVO = 0"),
        QStringLiteral("Na função Lista de Clientes"));
}
