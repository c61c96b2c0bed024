/*
 * Defines the fragment indexes for finding plates and customers by a piece of their text. Each
 * function returns a fresh description naming the index, its table and the columns it covers, and
 * all() gathers them into one list.
 */
#include "core/TextSearch.h"

namespace TextSearch {

FragmentIndexDef plates()
{
    return {QStringLiteral("kvr_trechos_matriculas"),
            QStringLiteral("DOCGCCAB"),
            {QStringLiteral("MATRICUL"), QStringLiteral("MATRICULREBOQ")},
            true};
}

FragmentIndexDef customerPlates()
{
    FragmentIndexDef index{QStringLiteral("kvr_trechos_placas"),
                           QStringLiteral("MATRICULAS"),
                           {QStringLiteral("MATRICULA")},
                           true};
    // Lets a two-character piece be looked up here; the other two definitions keep the default of
    // FragmentIndexDef.
    index.shortestPiece = 2;
    return index;
}

FragmentIndexDef customers()
{
    return {QStringLiteral("kvr_trechos_clientes"),
            QStringLiteral("CLIENTES"),
            {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("TELEF"),
             QStringLiteral("FAX"), QStringLiteral("TELEX"), QStringLiteral("NCONTRIB")}};
}

QVector<FragmentIndexDef> all()
{
    return {plates(), customerPlates(), customers()};
}

} // namespace TextSearch
