/*
 * Hands fixed SQL to the inherited readers, with the article code as a bound parameter, and leaves
 * empty codes out of the list.
 */
#include "core/cl_Artigos.h"


RecordsetPtr cl_Artigos::Ler()
{
    return ler(QStringLiteral("SELECT * FROM ARTIGOS WHERE CODIGO = ?"), {m_codigo},
               QStringLiteral("Na função Ler Artigos"));
}

RecordsetPtr cl_Artigos::Lista()
{
    return lista(
        QStringLiteral(
            "SELECT CODIGO AS \"Código\", NOME AS \"Nome\" FROM ARTIGOS WHERE CODIGO <> ''"),
        QStringLiteral("Na função Lista de Artigos"));
}
