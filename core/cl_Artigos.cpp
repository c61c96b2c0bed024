#include "core/cl_Artigos.h"

#include "core/ListaDiferida.h"

RecordsetPtr cl_Artigos::Ler()
{
    return ler(QStringLiteral("SELECT * FROM ARTIGOS WHERE CODIGO = ?"), {m_codigo},
               QStringLiteral("Na função Ler Artigos"));
}

RecordsetPtr cl_Artigos::Lista()
{
    return abreListaDiferida(
        *this,
        QStringLiteral(
            "SELECT CODIGO AS \"Código\", NOME AS \"Nome\" FROM ARTIGOS WHERE CODIGO > ''"),
        QStringLiteral("Na função Lista de Artigos"));
}
